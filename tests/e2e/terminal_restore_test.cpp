// A signal that ends the program must leave the terminal as it found it.
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <sstream>

#include "e2e/e2e_flow.h"
#include "e2e/program_screen.h"
#include "support/league_builder.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

using namespace e2e;

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class TerminalRestore : public testing::TestWithParam<int> {};

TEST_P(TerminalRestore, SignalLeavesTheTerminalModesAsTheyWere) {
    const int sig = GetParam();
    TempDir dir;
    // The inner shell notes its process id and becomes the program, so the
    // signal goes to the program alone.
    std::string program = "echo $$ > zandrel.pid; exec " + programCommand();
    TmuxSession s("stty -a > before.txt; sh -c " + shellQuote(program) +
                      "; echo \"ended with $?\"; stty -a > after.txt; echo saved",
                  TmuxSession::Options{.workDir = dir.path()});

    ASSERT_TRUE(waitForBanner(s)) << s.numberedCapture();
    int pid = 0;
    std::ifstream(dir.file("zandrel.pid")) >> pid;
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, sig), 0);

    ASSERT_TRUE(s.waitFor("saved", kStepMs)) << s.numberedCapture();
    EXPECT_NE(s.capture().find("ended with " + std::to_string(128 + sig)), std::string::npos)
        << "the program did not end by the signal:\n"
        << s.numberedCapture();
    EXPECT_EQ(s.capture().find(kCaption), std::string::npos)
        << "the program's screen is still up:\n"
        << s.numberedCapture();
    std::string before = readFile(dir.file("before.txt"));
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(readFile(dir.file("after.txt")), before);
}

// Mouse reporting is on while the program runs and off once it has ended,
// every kind tmux keeps track of.
TEST(TerminalRestoreOnExit, LeavingTheProgramTurnsMouseReportingOff) {
    TempDir dir;
    TmuxSession s(programCommand() + "; echo \"ended with $?\"; sleep 60",
                  TmuxSession::Options{.workDir = dir.path()});
    const std::string flags =
        "#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_sgr_flag}";
    ASSERT_TRUE(passBanner(s));
    EXPECT_NE(s.paneFormat(flags), "0000") << "no mouse reporting while the program runs";
    s.sendKey("M-x");
    ASSERT_TRUE(s.waitFor("ended with 0", kStepMs)) << s.numberedCapture();
    EXPECT_EQ(s.paneFormat(flags), "0000") << "mouse reporting left on after the exit";
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalRestore, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

}  // namespace

}  // namespace zandrel
