// `zandrel --seat TEAM=USER LEAGUE.LGE` in a real terminal: the seat's team
// is human-owned on the set-up window and its "Seat" names the user; a seat
// not of the form TEAM=USER ends at once with exit status 2.
#include <gtest/gtest.h>

#include "e2e/e2e_flow.h"
#include "e2e/program_screen.h"
#include "support/league_builder.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

using namespace e2e;

TEST(SeatArgument, TheSeatsTeamIsHumanOwnedAndItsSeatNamesTheUser) {
    TempDir dir;
    ASSERT_TRUE(writeSampleLeague(dir));
    TmuxSession s(programCommand() + " --seat 2=root SAMPLE.LGE; echo \"shell back, status $?\"",
                  TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(awaitText(s, "OK", kStartMs));
    ASSERT_TRUE(press(s, "Enter", "Avalon Stags"));
    ASSERT_TRUE(awaitText(s, "Set Draft Order", kStepMs));
    ASSERT_TRUE(continueToSetUp(s));
    // The tab order, then the first team row; the second row is team 2.
    for (int i = 0; i < 9; ++i) s.sendKey("Tab");
    s.sendKey("Down");
    ASSERT_TRUE(press(s, "Enter", "Changing : Brightwater Owls"));
    ASSERT_TRUE(awaitText(s, "Seat : root", kStepMs));
    EXPECT_NE(s.capture().find("Human OwnerShip"), std::string::npos) << s.numberedCapture();
    // Its name carries the mark of a human-owned team; the first team's not.
    EXPECT_NE(s.capture().find("Brightwater Owls*"), std::string::npos) << s.numberedCapture();
    EXPECT_EQ(s.capture().find("Avalon Stags     *"), std::string::npos) << s.numberedCapture();
    ASSERT_TRUE(press(s, "M-a", kCaption));
    s.sendKey("M-x");
    ASSERT_TRUE(s.waitFor("shell back, status 0", kStepMs)) << s.numberedCapture();
}

TEST(SeatArgument, ASeatNotOfTheFormTeamAndUserEndsWithStatusTwo) {
    TempDir dir;
    TmuxSession s(programCommand() + " --seat alice SAMPLE.LGE; echo \"shell back, status $?\"",
                  TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(s.waitFor("shell back, status 2", kStartMs)) << s.numberedCapture();
    EXPECT_NE(s.capture().find("zandrel: --seat wants TEAM=USER"), std::string::npos)
        << s.numberedCapture();
    EXPECT_EQ(s.capture().find(kCaption), std::string::npos) << s.numberedCapture();
}

}  // namespace

}  // namespace zandrel
