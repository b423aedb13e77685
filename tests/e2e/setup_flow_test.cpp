// The real program in a terminal, by keyboard: the sample league loaded on
// the draft order window, two teams swapped, one team made human-owned on the
// set-up window, and on to the Draft window.
#include <gtest/gtest.h>

#include "e2e/e2e_flow.h"
#include "e2e/program_screen.h"
#include "support/league_builder.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

using namespace e2e;

// Order's first team row: the window stands at row 1, col 13, with a border.
constexpr int kFirstRow = 3;
constexpr int kNumberCol = 14;
constexpr int kNameCol = 18;

TEST(SetupFlowEndToEnd, SampleLeagueThroughOrderAndSetUpToTheDraftWindow) {
    TempDir dir;
    ASSERT_TRUE(writeSampleLeague(dir));

    TmuxSession s(programCommand(), TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(passBanner(s));
    ASSERT_TRUE(openDraftOrder(s));
    // The plain hot keys, where the other tests use Alt.
    ASSERT_TRUE(loadSampleLeague(s, "l", "Choose Template League File"));
    auto rowSays = [&](int row, int col, int width) {
        auto lines = s.lines();
        return static_cast<int>(lines.size()) > row ? columnsOf(lines[row], col, width)
                                                    : std::string();
    };
    const std::string first = rowSays(kFirstRow, kNameCol, 17);
    const std::string second = rowSays(kFirstRow + 1, kNameCol, 17);
    ASSERT_FALSE(first.empty()) << s.numberedCapture();
    ASSERT_NE(first, second);

    // The Load button has the focus; Tab goes on past Random Order to the
    // first team row.
    s.sendKey("Tab");
    s.sendKey("Tab");
    s.sendKey("Enter");
    s.sendKey("Down");
    s.sendKey("Enter");
    ASSERT_TRUE(pollUntil(kStepMs, [&] { return rowSays(kFirstRow, kNameCol, 17) == second; }))
        << s.numberedCapture();
    EXPECT_EQ(rowSays(kFirstRow + 1, kNameCol, 17), first);
    EXPECT_EQ(rowSays(kFirstRow, kNumberCol, 3), "2");
    EXPECT_EQ(rowSays(kFirstRow + 1, kNumberCol, 3), "1");

    // In the team rows a bare letter moves to a team: Alt+C continues.
    ASSERT_TRUE(continueToSetUp(s, "M-c"));
    // Past the nine controls of the tab order to the first team row.
    for (int i = 0; i < 9; ++i) s.sendKey("Tab");
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitFor("Changing : " + second, kStepMs)) << s.numberedCapture();
    ASSERT_TRUE(makeHumanOwned(s, second + " Draft Info Saved"));

    s.sendKey("M-c");
    ASSERT_TRUE(s.waitFor("Do You Wish To Continue - League Rosters Will Be Reset", kStepMs))
        << s.numberedCapture();
    s.sendKey("Enter");
    EXPECT_TRUE(s.waitFor("Zandrel - Fantasy Draft Program for FPSF:PRO", kStepMs))
        << s.numberedCapture();
}

}  // namespace

}  // namespace zandrel
