// One draft, two programs: a windowed draft killed mid-way is resumed by
// `zandrel play`, and a `zandrel play` draft quit mid-way is resumed by the
// windowed program; each ends in the files `zandrel play` alone writes for
// the same answers (every turn following the profile).
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "e2e/e2e_flow.h"
#include "e2e/program_screen.h"
#include "engine/journal/draft_journal.h"
#include "files/binary_file.h"
#include "support/league_builder.h"
#include "support/shell_run.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

using namespace e2e;

// `zandrel play WORDS` in `dir`, its input the lines given.
ShellRun playIn(const TempDir& dir, const std::string& words, const std::string& lines) {
    return runShell("cd " + shellQuote(dir.path()) + " && printf " + shellQuote(lines) + " | " +
                    shellQuote(ZANDREL_BINARY) + " play " + words);
}

std::string follows(int n) {
    std::string lines;
    for (int i = 0; i < n; ++i) lines += "follow\n";
    return lines;
}

// The files a completed draft leaves, from `dir` and from its copy `ref`.
void expectSameFiles(const TempDir& dir, const std::string& ref) {
    for (const char* file : {"SAMPLE.LGE", "SAMPLE.BAK", "PICKS.TXT", "PICKS.CSV"})
        EXPECT_EQ(readWholeFile(dir.file(file)), readWholeFile(ref + "/" + file)) << file;
    EXPECT_FALSE(fileExists(dir.file("SAMPLE.JRN")));
}

TEST(PlayResume, AWindowedDraftKilledMidWayIsFinishedByPlay) {
    TempDir dir;
    ASSERT_TRUE(writeSampleLeague(dir));
    const std::string original = readWholeFile(dir.file("SAMPLE.LGE"));
    {
        std::string team;
        TmuxSession s(programCommand(), TmuxSession::Options{.workDir = dir.path()});
        ASSERT_TRUE(draftWithFirstTeamHuman(s, team));
        ASSERT_TRUE(followProfile(s, team, 1, 3));
        ASSERT_TRUE(s.waitFor(team + " | Round : 4", kTurnMs)) << s.numberedCapture();
        s.signalCommand(SIGKILL);
        ASSERT_TRUE(s.waitForExit(kStepMs));
    }
    ASSERT_EQ(readWholeFile(dir.file("SAMPLE.LGE")), original);

    // The same settings drafted by play alone, in a copy.
    const DraftJournal journal = parseJournal(readWholeFile(dir.file("SAMPLE.JRN")));
    const DraftSettings& set = journal.settings;
    std::string words = "--default-profile DEFAULT.DPR --output ref";
    if (set.draftType == DraftType::Snake) words += " --snake";
    std::string order;
    const int teams = static_cast<int>(set.draftInfo.size()) - 1;
    for (int p = 1; p <= teams; ++p)
        for (int t = 1; t <= teams; ++t)
            if (set.draftInfo[static_cast<std::size_t>(t)].draftPosition == p)
                order += (order.empty() ? "" : ",") + std::to_string(t);
    words += " --order " + order;
    for (int t = 1; t <= teams; ++t)
        if (set.draftInfo[static_cast<std::size_t>(t)].isHuman())
            words += " --human " + std::to_string(t);
    const ShellRun ref = playIn(dir, "SAMPLE.LGE " + words, follows(45));
    ASSERT_EQ(ref.status, 0) << ref.err << ref.out;

    const ShellRun resumed = playIn(dir, "SAMPLE.LGE", follows(42));
    ASSERT_EQ(resumed.status, 0) << resumed.err << resumed.out;
    EXPECT_NE(resumed.out.find("3 answers given so far"), std::string::npos) << resumed.out;
    expectSameFiles(dir, dir.file("ref"));
}

TEST(PlayResume, APlayDraftQuitMidWayIsFinishedByTheWindowedProgram) {
    TempDir dir;
    ASSERT_TRUE(writeSampleLeague(dir));
    const ShellRun ref = playIn(dir, "SAMPLE.LGE --human 1 --output ref --quiet", follows(45));
    ASSERT_EQ(ref.status, 0) << ref.err << ref.out;
    // Three answers, then the end of the input: a quit.
    const ShellRun quit = playIn(dir, "SAMPLE.LGE --human 1 --quiet", follows(3));
    ASSERT_EQ(quit.status, 3) << quit.err << quit.out;
    ASSERT_TRUE(fileExists(dir.file("SAMPLE.JRN")));
    const std::string team = "Avalon Stags";
    ASSERT_NE(quit.out.find(team + " to pick: round 4"), std::string::npos) << quit.out;

    TmuxSession s(programCommand(), TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(passBanner(s));
    // Start Draft opens the unfinished league the main window names.
    ASSERT_TRUE(openDraftOrder(s));
    ASSERT_TRUE(s.waitFor("An Unfinished Draft Of This League Was Found", kStartMs))
        << s.numberedCapture();
    EXPECT_TRUE(findOnScreen(s.lines(), "It Stopped In Round 4, 84 Picks Made"))
        << s.numberedCapture();
    ASSERT_TRUE(press(s, "y", "Draft Control"));
    s.sendKey("M-s");
    // The journal of a line draft asks for the picks to stream by: F skips
    // to the next turn once the pick screen is gone.
    for (int round = 4; round <= 45; ++round) {
        const std::string caption = team + " | Round : " + std::to_string(round);
        ASSERT_TRUE(s.waitFor(caption, kTurnMs)) << s.numberedCapture();
        s.sendKey("M-f");
        ASSERT_TRUE(s.waitForGone(caption, kTurnMs)) << s.numberedCapture();
        s.sendKey("f");
    }
    ASSERT_TRUE(finishDraft(s, kTurnMs));
    EXPECT_EQ(s.exitStatus(), 0);
    expectSameFiles(dir, dir.file("ref"));
}

TEST(PlayResume, APlayDraftKilledAtItsPromptInATerminalIsFinishedByPlay) {
    TempDir dir;
    ASSERT_TRUE(writeSampleLeague(dir));
    const std::string original = readWholeFile(dir.file("SAMPLE.LGE"));
    const ShellRun ref = playIn(dir, "SAMPLE.LGE --human 1 --output ref --quiet", follows(45));
    ASSERT_EQ(ref.status, 0) << ref.err << ref.out;
    {
        // exec: the shell's child must be the program itself, or the kill
        // below ends only the shell and leaves the program holding the draft
        // lock until the terminal hangs up, after the resume has begun.
        TmuxSession s("cd " + shellQuote(dir.path()) + " && exec " + programCommand() +
                          " play SAMPLE.LGE --human 1 --quiet",
                      TmuxSession::Options{.workDir = dir.path()});
        ASSERT_TRUE(s.waitFor("Avalon Stags, round 1, pick 1>", kTurnMs)) << s.numberedCapture();
        s.sendText("follow");
        s.sendKey("Enter");
        // On a terminal the answer is typed on the prompt's own line.
        ASSERT_TRUE(s.waitFor("Avalon Stags, round 2, pick 29>", kTurnMs)) << s.numberedCapture();
        EXPECT_TRUE(s.waitFor("Avalon Stags, round 1, pick 1> follow", kStepMs))
            << s.numberedCapture();
        s.signalCommand(SIGKILL);
        ASSERT_TRUE(s.waitForExit(kStepMs));
        // Resumed while the terminal is still open, so that a program the
        // kill missed still holds the draft here rather than being hung up
        // first. Nothing was committed: the league is as it was, the journal
        // is there.
        EXPECT_EQ(readWholeFile(dir.file("SAMPLE.LGE")), original);
        ASSERT_TRUE(fileExists(dir.file("SAMPLE.JRN")));
        const ShellRun resumed = playIn(dir, "SAMPLE.LGE --quiet", follows(44));
        ASSERT_EQ(resumed.status, 0) << resumed.err << resumed.out;
        EXPECT_NE(resumed.out.find("1 answer given so far"), std::string::npos) << resumed.out;
    }
    expectSameFiles(dir, dir.file("ref"));
}

TEST(PlayResume, OutputThatCannotBeWrittenEndsTheDraftKeptForAResume) {
    TempDir dir;
    ASSERT_TRUE(writeSampleLeague(dir));
    const ShellRun lost = playIn(dir, "SAMPLE.LGE --human 1 > /dev/full", follows(45));
    EXPECT_EQ(lost.status, 1) << lost.err;
    EXPECT_NE(lost.err.find("standard output"), std::string::npos) << lost.err;
    EXPECT_TRUE(fileExists(dir.file("SAMPLE.JRN")));
    const ShellRun resumed = playIn(dir, "SAMPLE.LGE --quiet", follows(45));
    EXPECT_EQ(resumed.status, 0) << resumed.err << resumed.out;
}

}  // namespace

}  // namespace zandrel
