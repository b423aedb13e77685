// The real program killed in the middle of a draft with a human-owned team,
// then started again: the league offers to resume, the draft goes on from
// the question that was being asked, and an undone pick is asked again.
#include <gtest/gtest.h>

#include <csignal>

#include "e2e/e2e_flow.h"
#include "e2e/program_screen.h"
#include "files/binary_file.h"
#include "support/league_builder.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

using namespace e2e;

TEST(ResumeEndToEnd, KilledMidDraftThenResumedItAsksTheSameQuestionAndFinishes) {
    TempDir dir;
    ASSERT_TRUE(writeSampleLeague(dir));
    const std::string original = readWholeFile(dir.file("SAMPLE.LGE"));
    std::string team;
    {
        TmuxSession s(programCommand(), TmuxSession::Options{.workDir = dir.path()});
        ASSERT_TRUE(draftWithFirstTeamHuman(s, team));
        ASSERT_TRUE(followProfile(s, team, 1, 3));
        // Ctrl+Z takes round 3 back: its question comes again.
        ASSERT_TRUE(s.waitFor(team + " | Round : 4", kTurnMs)) << s.numberedCapture();
        s.sendKey("C-z");
        ASSERT_TRUE(s.waitFor(team + " | Round : 3", kTurnMs)) << s.numberedCapture();
        s.sendKey("M-f");
        ASSERT_TRUE(s.waitFor(team + " | Round : 4", kTurnMs)) << s.numberedCapture();
        s.signalCommand(SIGKILL);
        ASSERT_TRUE(s.waitForExit(kStepMs));
    }
    // Nothing was committed: the league is as it was, the journal is there.
    EXPECT_EQ(readWholeFile(dir.file("SAMPLE.LGE")), original);
    ASSERT_TRUE(fileExists(dir.file("SAMPLE.JRN")));

    TmuxSession s(programCommand(), TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(passBanner(s));
    // Start Draft opens the unfinished league the main window names.
    ASSERT_TRUE(openDraftOrder(s));
    ASSERT_TRUE(s.waitFor("An Unfinished Draft Of This League Was Found - Resume It?", kStartMs))
        << s.numberedCapture();
    // Yes: the Draft window, the set-up skipped; its Start replays the answers.
    ASSERT_TRUE(press(s, "y", "Draft Control"));
    s.sendKey("M-s");
    ASSERT_TRUE(s.waitFor(team + " | Round : 4", kTurnMs)) << s.numberedCapture();
    ASSERT_TRUE(followProfile(s, team, 4, 45));
    ASSERT_TRUE(finishDraft(s, kTurnMs));
    EXPECT_EQ(s.exitStatus(), 0);
    EXPECT_FALSE(fileExists(dir.file("SAMPLE.JRN")));
    EXPECT_EQ(readWholeFile(dir.file("SAMPLE.BAK")), original);
    EXPECT_NE(readWholeFile(dir.file("SAMPLE.LGE")), original);
}

}  // namespace

}  // namespace zandrel
