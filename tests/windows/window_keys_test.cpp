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
        {"Order",
         "Label1",
         "Label1(1)",
         {"Command1(0)", "Command1(1)", "Command2", "Command3", "Label1(0)"}},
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

// In the team rows of both set-up windows Home, End, PgUp and PgDn move
// the current row, and a letter goes to the next team whose name starts
// with it (round to the first), not to a button's access key.
TEST(WindowKeys, TeamRowsMoveByHomeEndPagesAndLetters) {
    std::vector<std::string> teams;
    for (int t = 1; t <= 28; ++t)
        teams.push_back(std::string(1, static_cast<char>('A' + (t - 1) % 4)) + " Team " +
                        std::to_string(t));  // A B C D A B ...
    struct Step {
        int key;
        int row;  // the focused row afterwards
    };
    const std::vector<Step> steps = {
        {Key::End, 27},
        {Key::Home, 0},
        {Key::PageDown, 14},
        {Key::PageDown, 27},
        {Key::PageUp, 13},
        {Key::PageUp, 0},
        {'c', 2},
        {'C', 6},
        {'a', 8},
        {Key::End, 27},
        {'d', 3},
        {'x', 3},
    };
    for (const char* window : {"Order", "Makedrft"}) {
        SCOPED_TRACE(window);
        const bool order = std::string(window) == "Order";
        const char* rows = order ? "Label1" : "Label4";
        SetupHarness h;
        h.loadLeague(h.writeLeague(teams));
        if (!order) h.continueToMakedrft();
        Form& form = h.app.form(window);
        form.setFocus(form.label(rows, 0));
        for (const Step& step : steps) {
            h.key(step.key);
            h.run();
            EXPECT_EQ(focusedName(h.app, window),
                      std::string(rows) + "(" + std::to_string(step.row) + ")")
                << "after key " << step.key;
        }
        // 'c' and 'a' went to the rows: nothing was continued or aborted,
        // no row was clicked.
        EXPECT_TRUE(h.visible(window));
        EXPECT_EQ(h.state.firstSwapRow, -1);
        EXPECT_EQ(h.draftOrder().front(), 1);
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
