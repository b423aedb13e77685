#pragma once
// The set-up windows on the headless screen: an App with Order and Makedrft
// registered as the program registers them, the main window and the Draft
// window as bare layouts (their behaviour is not under test here), a league
// in a temporary directory, and a script of keys and clicks.
#include <string>
#include <vector>

#include "support/league_builder.h"
#include "support/ui/recording_backend.h"
#include "ui/forms/app.h"
#include "ui/terminal/headless_backend.h"
#include "windows/app_state.h"

namespace zandrel {

struct ScreenCell {
    int row = 0;
    int col = 0;
};

class SetupHarness {
  public:
    SetupHarness();

    // A league of these teams written as dir[/subdir]/<base>.LGE and .PYR;
    // returns its path.
    std::string writeLeague(const std::vector<std::string>& names, const std::string& subdir = "",
                            const std::string& base = "TEST");

    Form& showOrder();
    // Pumps until the script is used up; a window still waiting for input
    // after that fails the test with ScriptExhausted.
    void run();

    // Script pieces.
    void chooseFile(const std::string& typed);  // into the open dialog, then Enter
    void cancelDialog() { backend.pauseThenKey(Key::Escape); }
    void key(int k, bool alt = false) { backend.pauseThenKey(k, alt); }
    void pressEnter() { backend.pauseThenKey(Key::Enter); }  // OK, or the first button
    void answerNo() { backend.pauseThenKey('n'); }
    void clickControl(const std::string& form, const std::string& name, int index = kNoIndex);
    void doubleClickControl(const std::string& form, const std::string& name, int index = kNoIndex);

    // A freshly shown Order window loads `leaguePath`, and the script runs.
    void loadLeague(const std::string& leaguePath);
    // Clicks these Order rows (Label1) in turn, and the script runs.
    void clickOrderRows(const std::vector<int>& rows);
    // "&Continue >>" on Order, and the script runs.
    void continueToMakedrft();

    // The screen cell of a control's top-left corner, from its form's place
    // and its own (and its frame's) place in the layout.
    ScreenCell cellOf(const std::string& form, const std::string& name, int index = kNoIndex);

    bool everShown(const std::string& text) const;
    std::string screen() const;  // the last frame, rows numbered, for failure messages
    std::string textAt(const ScreenCell& at, int width) const;
    bool showsRed(const ScreenCell& at) const;

    // The captions of a label array's visible rows, by index.
    std::vector<std::string> shownRows(const std::string& form, const std::string& name);
    bool visible(const std::string& form) { return app.isLoaded(form) && app.form(form).visible(); }
    // DraftOrder(1..TeamCount).
    std::vector<int> draftOrder() const;

    TempDir dir;
    ManualClock clock;
    // Each key and click a second after the one before, as a user's.
    RecordingBackend backend{clock};
    App app{backend, clock};
    AppState state;
};

}  // namespace zandrel
