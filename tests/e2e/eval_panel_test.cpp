// The real program on a terminal grown to 120 x 40 during a turn: the Player
// Evaluation screen keeps its 80 x 25 at the top left and shows the side
// panel beside it, the list's players in full; a click on a panel line
// selects him in the list.
#include <gtest/gtest.h>

#include "e2e/e2e_flow.h"
#include "e2e/program_screen.h"
#include "support/league_builder.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

using namespace e2e;

TEST(EvalPanelEndToEnd, ALargerTerminalShowsThePanelBesideTheScreenAndItsClicksSelect) {
    TempDir dir;
    ASSERT_TRUE(writeSampleLeague(dir));
    TmuxSession s(programCommand(), TmuxSession::Options{.workDir = dir.path()});
    std::string team;
    ASSERT_TRUE(draftWithFirstTeamHuman(s, team));
    ASSERT_TRUE(s.waitFor(team + " | Round : 1", kTurnMs)) << s.numberedCapture();
    // The terminal grows during the turn.
    EXPECT_FALSE(findOnScreen(s.lines(), "Lines 1-")) << s.numberedCapture();
    s.resize(120, 40);
    ASSERT_TRUE(s.waitFor("Lines 1-", kStepMs)) << s.numberedCapture();
    const std::vector<std::string> screen = s.lines();
    // The window at the top left, the panel right of it.
    const auto caption = findOnScreen(screen, " " + team + " | Round : 1 ");
    ASSERT_TRUE(caption) << s.numberedCapture();
    EXPECT_EQ(caption->row, 0) << s.numberedCapture();
    const auto heads = findOnScreen(screen, " Player ");
    ASSERT_TRUE(heads) << s.numberedCapture();
    EXPECT_EQ(heads->col, 80) << s.numberedCapture();
    EXPECT_TRUE(findOnScreen(screen, "Pick 1 Of The Draft, Round 1")) << s.numberedCapture();
    EXPECT_TRUE(findOnScreen(screen, "Picks Until This Team's Next Turn")) << s.numberedCapture();
    const auto needs = findOnScreen(screen, "Needs: ");
    ASSERT_TRUE(needs) << s.numberedCapture();
    EXPECT_EQ(needs->col, 80) << s.numberedCapture();

    // Each panel line is the list box's line of the same player, his
    // surname in full where the list cuts it.
    const int firstLine = heads->row + 1;
    for (int k = 0; k < 5; ++k) {
        const std::string listed = columnsOf(screen[static_cast<std::size_t>(2 + k)], 1, 12);
        const std::string surname = listed.substr(3, listed.find(' ', 3) - 3);
        const std::string panel =
            columnsOf(screen[static_cast<std::size_t>(firstLine + k)], 80, 40);
        EXPECT_NE(panel.find(surname), std::string::npos) << k << " " << s.numberedCapture();
    }

    // A click on the panel's fourth line: the list's fourth line is selected
    // and the player box shows him.
    const std::string fourth = columnsOf(screen[5], 1, 10);
    s.click(firstLine + 3, 90);
    ASSERT_TRUE(pollUntil(kStepMs, [&] {
        const auto box = findOnScreen(s.lines(), "Player ---");
        return box && columnsOf(s.lines()[static_cast<std::size_t>(box->row + 2)], 2, 10) ==
                          trimRight(fourth);
    })) << s.numberedCapture();

    s.sendKey("M-q");
    ASSERT_TRUE(s.waitFor("Quit The Draft?", kStepMs)) << s.numberedCapture();
    s.sendKey("y");
    ASSERT_TRUE(s.waitForExit(kStepMs)) << s.numberedCapture();
}

}  // namespace

}  // namespace zandrel
