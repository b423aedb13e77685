// The real program in a terminal: start-up, the menu by keyboard, and the
// shell working normally afterwards.
#include <gtest/gtest.h>

#include "e2e/e2e_flow.h"
#include "e2e/program_screen.h"
#include "support/league_builder.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

using namespace e2e;

TEST(MainMenu, AboutAndExitByKeyboardThenTheShellReadsLinesAgain) {
    TempDir dir;
    // After the program, the shell reads a line: that only ends on Enter and
    // shows what was typed if the terminal is back in its normal modes.
    TmuxSession s(
        programCommand() + "; echo \"shell back, status $?\"; read line; echo \"typed: $line\"",
        TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(passBanner(s));

    s.sendKey("M-m");
    ASSERT_TRUE(s.waitFor("Create / Modify Profile", kStepMs)) << s.numberedCapture();
    s.sendKey("a");
    ASSERT_TRUE(s.waitFor("Zandrel - v1.00", kStepMs)) << s.numberedCapture();
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitForGone("Zandrel - v1.00", kStepMs)) << s.numberedCapture();

    s.sendKey("F10");
    ASSERT_TRUE(s.waitFor("Create / Modify Profile", kStepMs)) << s.numberedCapture();
    s.sendKey("x");
    ASSERT_TRUE(s.waitFor("shell back, status 0", kStepMs)) << s.numberedCapture();
    EXPECT_EQ(s.capture().find(kCaption), std::string::npos)
        << "the program's screen is still up:\n"
        << s.numberedCapture();

    s.sendText("hello");
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitFor("typed: hello", kStepMs)) << s.numberedCapture();
    auto lines = s.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "hello"), lines.end())
        << "the typed line was not echoed:\n"
        << s.numberedCapture();
    ASSERT_TRUE(s.waitForExit(kStepMs));
    EXPECT_EQ(s.exitStatus(), 0);
}

// The real program started with a weighting beyond single precision (or
// the largest one) tells it and opens its main window.
TEST(MainMenu, AWeightingBeyondSinglePrecisionIsToldAndTheProgramStarts) {
    const std::pair<const char*, const char*> cases[] = {
        {"/W1e39", "Weighting Factor increased by  INF%"},
        {"/W-1e39", "Weighting Factor increased by -INF%"},
        {"/W1e400", "Weighting Factor increased by  INF%"},
        {"/W3.4028235e38", "Weighting Factor increased by  3.402823E+38%"},
    };
    for (const auto& [word, told] : cases) {
        SCOPED_TRACE(word);
        TempDir dir;
        TmuxSession s(programCommand() + " " + word + "; echo \"shell back, status $?\"",
                      TmuxSession::Options{.workDir = dir.path()});
        ASSERT_TRUE(s.waitFor(told, kStepMs)) << s.numberedCapture();
        s.sendKey("Enter");
        ASSERT_TRUE(passBanner(s));
        s.sendKey("M-m");
        ASSERT_TRUE(s.waitFor("Create / Modify Profile", kStepMs)) << s.numberedCapture();
        s.sendKey("x");
        ASSERT_TRUE(s.waitFor("shell back, status 0", kStepMs)) << s.numberedCapture();
    }
}

}  // namespace

}  // namespace zandrel
