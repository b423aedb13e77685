// The real program in a terminal: the Draft Board opened from the Player
// Evaluation screen of a human-owned team, closed by Esc, opened again a
// round later; then a quit, which leaves PICKS.CSV beside PICKS.TXT.
#include <gtest/gtest.h>

#include "e2e/e2e_flow.h"
#include "e2e/program_screen.h"
#include "files/binary_file.h"
#include "support/csv_reader.h"
#include "support/league_builder.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

using namespace e2e;

TEST(DraftBoardEndToEnd, OpensFromTheEvaluationScreenFollowsTheDraftAndCloses) {
    TempDir dir;
    ASSERT_TRUE(writeSampleLeague(dir));
    TmuxSession s(programCommand(), TmuxSession::Options{.workDir = dir.path()});
    std::string team;
    ASSERT_TRUE(firstHumanTurn(s, team));

    // The first pick of the draft is ours: nothing on the board yet but it.
    s.sendKey("M-b");
    ASSERT_TRUE(s.waitFor("Draft Board", kStepMs)) << s.numberedCapture();
    ASSERT_TRUE(s.waitFor("picking now", kStepMs)) << s.numberedCapture();
    EXPECT_TRUE(findOnScreen(s.lines(), "Round 1, " + team.substr(0, 13) + ": picking now"))
        << s.numberedCapture();
    EXPECT_TRUE(findOnScreen(s.lines(), "Positions :")) << s.numberedCapture();
    s.sendKey("Escape");
    ASSERT_TRUE(s.waitForGone("Draft Board", kStepMs)) << s.numberedCapture();
    ASSERT_TRUE(s.waitFor("[ Position To Evaluate ]", kStepMs)) << s.numberedCapture();

    // A round later the board holds round 1 and marks our second pick; the
    // cursor's cell, ours, shows in full below.
    s.sendKey("M-f");
    ASSERT_TRUE(s.waitFor(team + " | Round : 2", kTurnMs)) << s.numberedCapture();
    s.sendKey("M-b");
    ASSERT_TRUE(s.waitFor("picking now", kStepMs)) << s.numberedCapture();
    s.sendKey("Up");
    ASSERT_TRUE(s.waitFor("Followed the profile: ranked 1st", kStepMs)) << s.numberedCapture();
    EXPECT_TRUE(findOnScreen(s.lines(), "Round 1, pick 1, " + team)) << s.numberedCapture();
    // The wheel over the board scrolls it: round 4 on the first row, then
    // back to round 1.
    const auto firstRow = findOnScreen(s.lines(), "Rnd ");
    ASSERT_TRUE(firstRow) << s.numberedCapture();
    auto roundOnFirstRow = [&] {
        return columnsOf(s.lines()[static_cast<std::size_t>(firstRow->row + 1)], firstRow->col, 3);
    };
    s.wheel(firstRow->row + 5, firstRow->col + 20, 1);
    EXPECT_TRUE(pollUntil(kStepMs, [&] { return roundOnFirstRow() == "  4"; }))
        << s.numberedCapture();
    s.wheel(firstRow->row + 5, firstRow->col + 20, -1);
    EXPECT_TRUE(pollUntil(kStepMs, [&] { return roundOnFirstRow() == "  1"; }))
        << s.numberedCapture();
    s.sendKey("M-x");
    ASSERT_TRUE(s.waitForGone("Draft Board", kStepMs)) << s.numberedCapture();

    // On a larger terminal the board takes all of it; the Player Evaluation
    // screen behind keeps its 80 x 25 at the top left, its panel beside it.
    s.resize(120, 40);
    ASSERT_TRUE(s.waitFor(team + " | Round : 2", kStepMs)) << s.numberedCapture();
    s.sendKey("M-b");
    ASSERT_TRUE(s.waitFor("picking now", kStepMs)) << s.numberedCapture();
    const auto caption = findOnScreen(s.lines(), " Draft Board ");
    ASSERT_TRUE(caption) << s.numberedCapture();
    EXPECT_EQ(caption->row, 0) << s.numberedCapture();
    const auto exit = findOnScreen(s.lines(), "Exit");
    ASSERT_TRUE(exit) << s.numberedCapture();
    EXPECT_EQ(exit->row, 37) << s.numberedCapture();
    // Round 31 is in view: 33 rows of board.
    EXPECT_TRUE(findOnScreen(s.lines(), " 31")) << s.numberedCapture();
    s.sendKey("Escape");
    ASSERT_TRUE(s.waitForGone("Draft Board", kStepMs)) << s.numberedCapture();
    const auto back = findOnScreen(s.lines(), " " + team + " | Round : 2 ");
    ASSERT_TRUE(back) << s.numberedCapture();
    EXPECT_EQ(back->row, 0) << s.numberedCapture();
    EXPECT_TRUE(findOnScreen(s.lines(), "Lines 1-")) << s.numberedCapture();

    s.sendKey("M-q");
    ASSERT_TRUE(s.waitFor("Quit The Draft? It Can Be Resumed By Loading The League Again", kStepMs))
        << s.numberedCapture();
    s.sendKey("y");
    ASSERT_TRUE(s.waitForExit(kStepMs)) << s.numberedCapture();
    // The shell is told where the draft stopped and how to go on.
    ASSERT_TRUE(s.waitFor("Draft of SAMPLE.LGE stopped at round 2, pick 29", kStepMs))
        << s.numberedCapture();
    // The quit wrote the picks so far, the table with the report.
    const CsvRows rows = readCsv(readWholeFile(dir.file("PICKS.CSV")));
    ASSERT_EQ(rows.size(), 1u + 28u);
    EXPECT_EQ(rows[1][3], team);
    EXPECT_EQ(rows[1][4], "human");
    EXPECT_EQ(rows[1].back().rfind("Followed the profile: ranked 1st, score ", 0), 0u)
        << rows[1].back();
    EXPECT_EQ(rows[2][4], "computer");
}

}  // namespace

}  // namespace zandrel
