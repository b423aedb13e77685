// The keys every window answers alike: Esc leaves the window as its own
// Exit or Abort does, F1 lists the window's keys, and a row list of team rows
// is one Tab stop with the arrows moving inside it.
#include <gtest/gtest.h>

#include <functional>

#include "draft/draft_window_harness.h"
#include "editor/editor_harness.h"
#include "setup_harness.h"

namespace zandrel {

namespace {

const std::vector<std::string> kTeams = {"Harbor Owls", "Mesa Comets", "Delta Rams"};

std::string focusedName(App& app, const std::string& form) {
    const Control* c = app.form(form).focused();
    if (!c) return "-";
    return c->index() == kNoIndex ? c->name() : c->name() + "(" + std::to_string(c->index()) + ")";
}

// Order and Makedrft through the set-up harness: the window, its way of
// being reached, and the keys its Keys box must list.
struct SetupCase {
    const char* window;
    std::function<void(SetupHarness&)> open;
    std::vector<std::string> keys;
};

std::vector<SetupCase> setupCases() {
    return {
        {"Order",
         [](SetupHarness& h) { h.loadLeague(h.writeLeague(kTeams)); },
         {"Esc  ", "Abort", "Alt+L", "Load Template League", "Alt+C", "Continue >>"}},
        {"Makedrft",
         [](SetupHarness& h) {
             h.loadLeague(h.writeLeague(kTeams));
             h.continueToMakedrft();
         },
         {"Esc  ", "Abort", "Alt+D", "Load Draft Profile", "Alt+C"}},
    };
}

TEST(WindowKeys, EscOnTheSetUpWindowsAbortsToTheMainWindow) {
    for (const SetupCase& c : setupCases()) {
        SCOPED_TRACE(c.window);
        SetupHarness h;
        c.open(h);
        ASSERT_TRUE(h.visible(c.window)) << h.screen();
        h.key(Key::Escape);
        h.run();
        EXPECT_FALSE(h.app.isLoaded(c.window));
        EXPECT_TRUE(h.visible("Zandrel"));
        EXPECT_TRUE(h.state.league.isOpen()) << "Abort keeps the league loaded";
    }
}

TEST(WindowKeys, F1OnTheSetUpWindowsListsTheirKeysUntilEscClosesTheList) {
    for (const SetupCase& c : setupCases()) {
        SCOPED_TRACE(c.window);
        SetupHarness h;
        c.open(h);
        h.key(Key::F1);
        h.key(Key::Escape);  // closes the Keys box only
        h.run();
        const std::string box = h.backend.lastWith(" Keys ");
        ASSERT_FALSE(box.empty()) << h.screen();
        for (const std::string& text : c.keys)
            EXPECT_NE(box.find(text), std::string::npos) << text << "\n" << box;
        EXPECT_TRUE(h.visible(c.window));
    }
}

// From a team row, one Tab leaves the rows and the tab order goes on; the
// rows come back as one stop, at their first row.
TEST(WindowKeys, TheTeamRowsOfTheSetUpWindowsAreOneTabStop) {
    struct Case {
        const char* window;
        const char* rows;
        std::string afterDown;          // from the first row, clicked
        std::vector<std::string> tabs;  // where each Tab from there goes
    };
    const Case cases[] = {
        {"Order", "Label1", "Label1(1)", {"Command1(0)", "Command1(1)", "Command2", "Label1(0)"}},
        {"Makedrft",
         "Label4",
         "Label4(1)",
         {"Command3", "Command2(1)", "Command2(0)", "Combo1", "Combo2", "Combo3", "Command2(2)",
          "Combo4", "Text1", "Label4(0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        SetupHarness h;
        h.loadLeague(h.writeLeague(kTeams));
        if (std::string(c.window) == "Makedrft") h.continueToMakedrft();
        h.clickControl(c.window, c.rows, 0);
        h.key(Key::Down);
        h.run();
        EXPECT_EQ(focusedName(h.app, c.window), c.afterDown);
        for (const std::string& next : c.tabs) {
            h.key(Key::Tab);
            h.run();
            EXPECT_EQ(focusedName(h.app, c.window), next);
        }
    }
}

TEST(WindowKeys, EscOnTheDraftWindowBeforeTheStartReturnsToTheMainWindow) {
    DraftWindowHarness h;
    const std::string before = h.leagueBytes();
    h.showDraft();
    h.backend.pushKey(Key::Escape);
    h.run();
    EXPECT_FALSE(h.app.isLoaded("Draft"));
    EXPECT_TRUE(h.app.form("Zandrel").visible());
    EXPECT_EQ(h.leagueBytes(), before);
}

TEST(WindowKeys, EscLeavesTheProfileEditorAsExitDoesOnceNoMenuIsOpen) {
    EditorHarness h;
    h.open();
    h.backend.pushKey('o', true);  // the menu opens: the first Esc closes it
    h.backend.pushKey(Key::Escape);
    h.run();
    EXPECT_TRUE(h.define().visible());
    h.backend.pushKey(Key::Escape);
    h.run();
    EXPECT_FALSE(h.app.isLoaded("Define"));
    EXPECT_TRUE(h.app.form("Zandrel").visible());
}

TEST(WindowKeys, F1OnTheProfileEditorListsItsMenuAndEsc) {
    EditorHarness h;
    h.open();
    h.backend.pushKey(Key::F1);
    h.backend.pushKey(Key::Enter);
    h.run();
    const std::string box = h.backend.lastWith(" Keys ");
    ASSERT_FALSE(box.empty());
    for (const char* text : {"F10", "Alt+O", "Esc", "Exit"})
        EXPECT_NE(box.find(text), std::string::npos) << text << "\n" << box;
    EXPECT_TRUE(h.define().visible());
}

}  // namespace

}  // namespace zandrel
