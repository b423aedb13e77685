// The real program in a terminal: the Pick Table window opened from the
// set-up, two picks swapped by keys and two by the mouse, a roster player
// kept; the draft then runs over that table, and NAME.PKT keeps it.
#include <gtest/gtest.h>

#include "e2e/e2e_flow.h"
#include "e2e/program_screen.h"
#include "files/binary_file.h"
#include "support/league_builder.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

using namespace e2e;

TEST(PickTableEndToEnd, SwapsByKeysAndMouseKeepsAPlayerAndTheDraftRunsOverIt) {
    TempDir dir;
    ASSERT_TRUE(writeSampleLeague(dir));
    TmuxSession s(programCommand(), TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(sampleLeagueOnSetUp(s));
    ASSERT_TRUE(chooseSuperFast(s));
    ASSERT_TRUE(press(s, "M-t", "Click or Enter on two picks"));

    // Keys: round 1's first pick, then round 2's second.
    s.sendKeys({"Enter", "Down", "Right"});
    ASSERT_TRUE(press(s, "Enter", "Round 2, Pick 2: Avalon Stags (Brightwater Owls's pick)"));

    // The mouse: round 3's first pick, then round 4's third.
    const auto row3 = findOnScreen(s.lines(), "  3 Avalon Sta");
    ASSERT_TRUE(row3) << s.numberedCapture();
    s.click(row3->row, row3->col + 5);
    ASSERT_TRUE(s.waitFor("Round 3, Pick 1 (Avalon Stags) chosen", kStepMs)) << s.numberedCapture();
    s.click(row3->row + 1, row3->col + 5 + 26);
    ASSERT_TRUE(s.waitFor("Round 4, Pick 3: Avalon Stags (Cedar Falls Elk's pick)", kStepMs))
        << s.numberedCapture();

    // Avalon Stags now hold two picks of round 4: a keeper goes at the
    // earlier. The first player of its roster kept there.
    s.sendKey("Left");
    ASSERT_TRUE(press(s, "Left", "Round 4, Pick 1: Avalon Stags, its roster slot 3"));
    s.sendKey("Tab");
    s.sendKey("Down");
    s.sendKey("Tab");
    ASSERT_TRUE(press(s, "Enter", "R4 Avalon Sta"));
    EXPECT_TRUE(findOnScreen(s.lines(), "; keeps ")) << s.numberedCapture();
    ASSERT_TRUE(press(s, "Escape", "Set Team And Draft Parameters"));

    ASSERT_TRUE(startDraft(s));
    ASSERT_TRUE(finishDraft(s, kTurnMs));

    const std::string kept = readWholeFile(dir.file("SAMPLE.PKT"));
    EXPECT_EQ(kept.rfind(
                  "zandrel-picks 1\r\ntype standard\r\nswap 1 1 2 2\r\nswap 3 1 4 3\r\nkeep 1 ", 0),
              0u)
        << kept;
    EXPECT_EQ(kept.substr(kept.size() - 4), " 4\r\n") << kept;
    // Round 1 began with Brightwater Owls, who held Avalon Stags's pick.
    const std::string report = readWholeFile(dir.file("PICKS.TXT"));
    const auto first = report.find("Round  1 ");
    ASSERT_NE(first, std::string::npos) << report.substr(0, 400);
    EXPECT_EQ(report.substr(first + 9, 16), "Brightwater Owls") << report.substr(0, 400);
}

}  // namespace

}  // namespace zandrel
