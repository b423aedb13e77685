// `zandrel LEAGUE.LGE` in a real terminal: after the banner the draft order
// window stands with the league loaded, and the set-up follows from it; a
// word that is no command ends at once with exit status 2.
#include <gtest/gtest.h>

#include "e2e/e2e_flow.h"
#include "e2e/program_screen.h"
#include "support/league_builder.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

using namespace e2e;

TEST(LeagueArgument, OpensOnTheDraftOrderWithTheLeagueLoaded) {
    TempDir dir;
    ASSERT_TRUE(writeSampleLeague(dir));
    TmuxSession s(programCommand() + " SAMPLE.LGE; echo \"shell back, status $?\"",
                  TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(awaitText(s, "OK", kStartMs));
    // The sample league's first team, listed without any dialog.
    ASSERT_TRUE(press(s, "Enter", "Avalon Stags"));
    ASSERT_TRUE(awaitText(s, "Set Draft Order", kStepMs));
    ASSERT_TRUE(continueToSetUp(s));
    ASSERT_TRUE(press(s, "M-a", kCaption));
    s.sendKey("M-x");
    ASSERT_TRUE(s.waitFor("shell back, status 0", kStepMs)) << s.numberedCapture();
}

TEST(LeagueArgument, AWordThatIsNoCommandEndsWithStatusTwo) {
    TempDir dir;
    TmuxSession s(programCommand() + " tems; echo \"shell back, status $?\"",
                  TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(s.waitFor("shell back, status 2", kStartMs)) << s.numberedCapture();
    EXPECT_NE(s.capture().find("zandrel: unknown command \"tems\""), std::string::npos)
        << s.numberedCapture();
    EXPECT_EQ(s.capture().find(kCaption), std::string::npos) << s.numberedCapture();
}

}  // namespace

}  // namespace zandrel
