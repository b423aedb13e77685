#pragma once
// The Draft window on the headless screen: the draft's windows registered as
// the program registers them, the main window as a bare layout, a generated
// league of a few teams already loaded into the AppState as the set-up
// windows leave it, and a record of every repaint.
#include <array>
#include <string>
#include <vector>

#include "support/generated_league.h"
#include "support/league_builder.h"
#include "support/ui/recording_backend.h"
#include "ui/forms/app.h"
#include "ui/terminal/headless_backend.h"
#include "windows/app_state.h"
#include "windows/draft/draft_windows.h"

namespace zandrel {

struct ScreenPlace {
    int row = 0;
    int col = 0;
};

// What one repaint showed, read from the forms as they were presented.
struct DraftShot {
    long long ms = 0;      // the App's clock
    int answersTaken = 0;  // key presses and mouse downs taken from the script so far
    bool draftLoaded = false;
    bool zandrelShown = false;
    bool startShown = false;
    bool exitShown = false;
    bool controlFrameShown = false;
    std::string status;                     // Draft Label3
    std::array<std::string, 3> turnLabels;  // Draft Label7(0..2)
    std::string pickNumber;                 // "Pick 57 of 1260"
    std::string nextHuman;                  // "Your Pick In N: ...", "" while hidden
    std::string ticker;                     // the last picks, lines joined by "\r"
    bool ackLoaded = false;
    bool ackShown = false;
    std::string ackCaption;
    std::string ackPlayer;  // Ack Label1
    std::string ackYears;   // Ack Label4
    std::array<std::string, 8> ackRatings;
    bool waitShown = false;
    std::string waitLabel;
    int gaugeValue = 0;
    std::string screen;  // the frame, 25 rows
};

// One pick as the report lists it.
struct ReportedPick {
    int round = 0;
    std::string team;   // trailing blanks removed
    std::string shown;  // full name + " " + short label
};

class DraftWindowHarness {
  public:
    // A league of `teams` generated teams, every team drafting in team-number
    // order with a profile of its own, computer-owned.
    explicit DraftWindowHarness(int teams = 2, int missingPlayers = 0);

    // Registers the windows (with this factory for human picks, and the
    // board that is handed the draft) and shows the Draft window, painted
    // once.
    void showDraft(PickSourceFactory humanPicks = {}, DraftObserver* board = nullptr,
                   TradeWatch* trades = nullptr, ChatWatch* chat = nullptr);

    // Pumps until the program ends or the script is used up; a window that
    // still waits for input then fails the test with ScriptExhausted.
    void run();

    // The screen cell of a control's top-left corner, from the layouts.
    ScreenPlace cellOf(const FormLayout& layout, const std::string& name,
                       int index = kNoIndex) const;
    void clickStart();
    void clickExit();

    std::vector<ReportedPick> reportedPicks() const;
    std::string leagueBytes() const;
    bool everShown(const std::string& text) const;
    // The last frame with rows numbered, for failure messages.
    std::string screen() const;

    TempDir dir;
    generated::League gen;
    ManualClock clock;
    RecordingBackend backend;
    App app{backend, clock};
    AppState state;
    std::vector<DraftShot> shots;

  private:
    void takeShot();
};

}  // namespace zandrel
