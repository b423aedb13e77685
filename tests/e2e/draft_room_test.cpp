// The Player Evaluation screen as a draft room, in the real program: a
// player picked by typing his name in at most 8 keys, and F (the stream's
// fast-forward) pressed just as the stream ends on this screen drafting
// nobody.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "e2e/e2e_flow.h"
#include "e2e/program_screen.h"
#include "files/binary_file.h"
#include "support/csv_reader.h"
#include "support/league_builder.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

using namespace e2e;

TEST(DraftRoomEndToEnd, APlayerNamedIsPickedInAtMostEightKeys) {
    TempDir dir;
    ASSERT_TRUE(writeSampleLeague(dir));
    TmuxSession s(programCommand(), TmuxSession::Options{.workDir = dir.path()});
    std::string team;
    ASSERT_TRUE(firstHumanTurn(s, team));
    ASSERT_TRUE(s.waitFor("Find: ", kStepMs)) << s.numberedCapture();
    // The list opens on the best available: the tenth line's player, by the
    // first six letters of his surname (the list shows "X. Surname...").
    const std::vector<std::string> screen = s.lines();
    const std::string line = columnsOf(screen[11], 1, 20);
    const std::string surname = line.substr(3, line.find(' ', 3) - 3);
    ASSERT_GE(surname.size(), 3u) << s.numberedCapture();
    const std::string typed = surname.substr(0, std::min<std::size_t>(6, surname.size()));
    s.sendText(typed);
    ASSERT_TRUE(s.waitFor("Find: " + typed, kStepMs)) << s.numberedCapture();
    // He is the first line found, highlighted: Enter and Yes take him.
    EXPECT_EQ(trimRight(columnsOf(s.lines()[2], 1, 12)), trimRight(line.substr(0, 12)))
        << s.numberedCapture();
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitFor(kSelectQuestion, kStepMs)) << s.numberedCapture();
    s.sendKey("y");
    ASSERT_LE(typed.size() + 2, 8u);
    ASSERT_TRUE(s.waitFor(team + " | Round : 2", kTurnMs)) << s.numberedCapture();
    s.sendKey("M-q");
    ASSERT_TRUE(s.waitFor("Quit The Draft?", kStepMs)) << s.numberedCapture();
    s.sendKey("y");
    ASSERT_TRUE(s.waitForExit(kStepMs)) << s.numberedCapture();
    const CsvRows rows = readCsv(readWholeFile(dir.file("PICKS.CSV")));
    ASSERT_GE(rows.size(), 2u);
    // Round 1's first pick is ours, the player typed.
    EXPECT_EQ(rows[1][3], team);
    EXPECT_EQ(rows[1][7].substr(0, surname.size()), surname) << rows[1][7];
    EXPECT_EQ(rows[1].back().rfind("Hand pick, in place of the recommended ", 0), 0u)
        << rows[1].back();
}

TEST(DraftRoomEndToEnd, FPressedJustAsTheStreamEndsOnThisScreenDraftsNobody) {
    TempDir dir;
    ASSERT_TRUE(writeSampleLeague(dir));
    TmuxSession s(programCommand(), TmuxSession::Options{.workDir = dir.path()});
    // Team 1 human, the computer's picks streamed by (the set-up's first
    // CPU Picks choice).
    ASSERT_TRUE(sampleLeagueOnSetUp(s));
    s.sendKeys({"Tab", "Tab", "Tab", "Tab", "Tab"});
    ASSERT_TRUE(s.waitFor("Stream By", kStepMs)) << s.numberedCapture();
    s.sendKeys({"Tab", "Tab", "Tab", "Tab", "Enter"});
    ASSERT_TRUE(s.waitFor("Changing : ", kStepMs)) << s.numberedCapture();
    ASSERT_TRUE(makeHumanOwned(s));
    ASSERT_TRUE(startDraft(s));
    ASSERT_TRUE(s.waitFor("| Round : 1", kTurnMs)) << s.numberedCapture();
    ASSERT_TRUE(s.waitFor("Find: ", kStepMs)) << s.numberedCapture();
    s.sendKey("M-f");
    // The 27 computer picks stream by; F hurries them, and F again the
    // moment this screen is back.
    ASSERT_TRUE(s.waitForGone("Find: ", kStepMs)) << s.numberedCapture();
    s.sendKey("f");
    ASSERT_TRUE(s.waitFor("| Round : 2", kTurnMs)) << s.numberedCapture();
    s.sendKey("f");
    s.sendKey("F");
    // Meant for the stream: they start no find; the screen still asks. A
    // letter typed a while later is the find's.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    s.sendKey("z");
    ASSERT_TRUE(s.waitFor("Find: z", kStepMs)) << s.numberedCapture();
    EXPECT_TRUE(findOnScreen(s.lines(), "| Round : 2")) << s.numberedCapture();
    s.sendKey("Escape");
    ASSERT_TRUE(s.waitForGone("Find: z", kStepMs)) << s.numberedCapture();
    s.sendKey("M-q");
    ASSERT_TRUE(s.waitFor("Quit The Draft?", kStepMs)) << s.numberedCapture();
    s.sendKey("y");
    ASSERT_TRUE(s.waitForExit(kStepMs)) << s.numberedCapture();
    // Nothing drafted for round 2: the draft stopped at its first pick.
    ASSERT_TRUE(s.waitFor("Draft of SAMPLE.LGE stopped at round 2, pick 29", kStepMs))
        << s.numberedCapture();
    const CsvRows rows = readCsv(readWholeFile(dir.file("PICKS.CSV")));
    EXPECT_EQ(rows.size(), 1u + 28u);
}

}  // namespace

}  // namespace zandrel
