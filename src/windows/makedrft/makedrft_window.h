#pragma once
// The draft set-up window "Makedrft": owners and drafting profiles per team,
// the draft type and how picks are shown, then on to the Draft window.
// A team's settings change only when the save button is pressed while that
// team is selected.
#include <string>

namespace zandrel {

class App;
struct AppState;
class Form;

class MakedrftWindow {
  public:
    // Attaches the behaviour to a freshly built Makedrft form and does its
    // Load work. Used as the form's onLoad.
    static void attach(Form& form, AppState& state);

    MakedrftWindow(Form& form, AppState& state) : form_(form), state_(state) {}

    void load();
    void selectTeam(int row);
    void loadProfile();
    void saveTeam();
    void continueToDraft();
    void abort();
    void openPickTable();

  private:
    int teamAt(int row) const;           // DraftOrder(row + 1)
    std::string seatOf(int team) const;  // its seat's user, "" for none
    // The row's mark of a human-owned team, as DraftInfo has its owner.
    void showOwner(int row);
    void showProfilePath(const std::string& path);
    void showInstead(const char* next);
    // The type, draft positions as the rows stand.
    void takeTypeAndOrder();
    // NAME.PKT as the settings now are: written when they use a pick table
    // of their own, removed when they do not.
    void keepPickTable();

    Form& form_;
    AppState& state_;
    int selectedTeamRow_ = -1;
    std::string pendingProfilePath_;
};

// Registers the Makedrft window with its behaviour.
void registerMakedrftWindow(App& app, AppState& state);

}  // namespace zandrel
