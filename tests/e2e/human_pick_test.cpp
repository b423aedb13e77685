// The real program in a terminal with a human-owned team: its first pick
// chosen on the Player Evaluation screen, the roster viewer showing it on the
// next turn, then the profile followed to the end of the draft.
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/e2e_flow.h"
#include "e2e/program_screen.h"
#include "support/league_builder.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

using namespace e2e;

TEST(HumanPickEndToEnd, PickOnTheEvaluationScreenSeeItOnTheRosterThenFollowTheProfile) {
    TempDir dir;
    ASSERT_TRUE(writeSampleLeague(dir));

    TmuxSession s(programCommand(), TmuxSession::Options{.workDir = dir.path()});
    std::string team;
    ASSERT_TRUE(firstHumanTurn(s, team));

    // Round 1: the quarterbacks, best first with the first line current,
    // "&Select", Yes.
    s.sendKeys({"Tab", "Tab", "Tab", "Enter"});  // List1 -> Select -> Follow -> QB
    s.sendKeys({"BTab", "BTab", "BTab"});
    s.sendKey("M-s");
    ASSERT_TRUE(s.waitFor(kSelectQuestion, kStepMs)) << s.numberedCapture();
    const auto question = findOnScreen(s.lines(), kSelectQuestion);
    ASSERT_TRUE(question);
    // "X. Surname": the initial and the surname the report will name.
    const std::string picked =
        trimRight(columnsOf(s.lines()[static_cast<std::size_t>(question->row)],
                            question->col + static_cast<int>(kSelectQuestion.size()), 15));
    ASSERT_GE(picked.size(), 4u) << s.numberedCapture();
    // The question names him and his position.
    ASSERT_EQ(picked.substr(picked.size() - 3), " QB") << s.numberedCapture();
    const std::string surname = picked.substr(3, picked.size() - 6);
    s.sendKey("y");

    // Round 2: the roster viewer lists the round-1 pick in slot 1.
    ASSERT_TRUE(s.waitFor(team + " | Round : 2", kTurnMs)) << s.numberedCapture();
    s.sendKey("M-v");
    ASSERT_TRUE(s.waitFor("View Roster Facility", kStepMs)) << s.numberedCapture();
    ASSERT_TRUE(s.waitFor("Team Roster For : " + team, kStepMs)) << s.numberedCapture();
    const auto rosterLines = s.lines();
    const auto heading = findOnScreen(rosterLines, "Player Name");
    const auto firstSlot = findOnScreen(rosterLines, surname);
    ASSERT_TRUE(heading && firstSlot) << s.numberedCapture();
    EXPECT_EQ(firstSlot->row, heading->row + 2) << s.numberedCapture();
    EXPECT_EQ(firstSlot->col, heading->col + 14) << s.numberedCapture();
    EXPECT_EQ(
        columnsOf(rosterLines[static_cast<std::size_t>(firstSlot->row)], heading->col + 31, 2),
        "QB");
    EXPECT_TRUE(findOnScreen(rosterLines, "<<Invalid Or Empty Roster Slot >>"));
    s.sendKey("M-x");
    ASSERT_TRUE(s.waitForGone("View Roster Facility", kStepMs)) << s.numberedCapture();

    // "&Follow Profile" for this turn and every later one.
    ASSERT_TRUE(followProfile(s, team, 2, 45));
    ASSERT_TRUE(finishDraft(s, kTurnMs));
    EXPECT_EQ(s.exitStatus(), 0);

    // The report's first line after its header is team 1's hand pick.
    std::ifstream report(dir.file("PICKS.TXT"), std::ios::binary);
    std::string line;
    for (int n = 0; n < 5 && std::getline(report, line); ++n) {
    }
    EXPECT_EQ(line.rfind("Round  1 " + team, 0), 0u) << line;
    EXPECT_NE(line.find(" " + surname), std::string::npos) << line;
    EXPECT_EQ(line.substr(line.size() - 4), " QB\r") << line;
    EXPECT_EQ(line.substr(30, 1), picked.substr(0, 1)) << line;
}

}  // namespace

}  // namespace zandrel
