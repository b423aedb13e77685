#pragma once
// The draft order window "Order": loads a template league (both of its files
// stay open in AppState) and lets the user swap teams into the wanted order.
// What must outlive the window (LeagueLoaded, FirstSwapRow, the team tables)
// lives in AppState; the window object lives as long as its form.
#include <cstdint>
#include <string>

#include "engine/journal/draft_resume.h"

namespace zandrel {

class App;
struct AppState;
class Form;

class OrderWindow {
  public:
    // Attaches the behaviour to a freshly built Order form and does its Load
    // work. Used as the form's onLoad.
    static void attach(Form& form, AppState& state);

    OrderWindow(Form& form, AppState& state) : form_(form), state_(state) {}

    void load();
    void loadTemplateLeague();
    // What loading does once the league's path is chosen: opens it, offers
    // to resume its unfinished draft, and lists its teams.
    void openChosenLeague(const std::string& leaguePath);
    void swapStep(int row);
    // "&Random Order": the teams in an order drawn by lot with `seed`,
    // which the window shows and AppState keeps.
    void drawRandomOrder(std::uint64_t seed);
    void continueToSetup();
    void abort();

  private:
    // Opens both files and fills the tables; false (after telling the user)
    // when the league was refused.
    bool openLeague(const std::string& leaguePath);
    // When the league has an unfinished draft: resume it (true: the Draft
    // window is shown) or start over from the league before it.
    bool offerResume(const std::string& leaguePath);
    // false, with nothing changed, when the journal is not of this league.
    bool resumeDraft(const UnfinishedDraft& draft);
    void forgetLeague();
    // The command line's seats for a freshly loaded league: each makes its
    // team human-owned and names its user; one that names no team of the
    // league or no user is told and left out.
    void takeSeatsGiven();
    // The league's NAME.PKT, when it has one, into the settings.
    void readPickTableFile(const std::string& leaguePath);
    void showRows();
    void hideRows(int from);
    void showInstead(const char* next);

    Form& form_;
    AppState& state_;
};

// Where DEFAULT.DPR is looked for: the working directory the program was
// started in, or the process's current one when none was recorded.
std::string defaultProfilePath(const AppState& state);

// The program started as `zandrel LEAGUE.LGE`: the main window gives way to
// Order, which loads that league as if it had been chosen in its dialog.
void openLeagueAtStart(App& app, AppState& state, const std::string& leaguePath);

// Registers the Order window with its behaviour.
void registerOrderWindow(App& app, AppState& state);

}  // namespace zandrel
