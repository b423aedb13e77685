// The terminal as the user may leave it: a locale that is not UTF-8, the
// program stopped and continued from another shell, a terminal too small.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "e2e/e2e_flow.h"
#include "e2e/program_screen.h"
#include "support/league_builder.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

using namespace e2e;

// A captured line as its screen cells, one character (UTF-8 sequence) each.
std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    for (int col = 0; col < 80; ++col) cells.push_back(columnsOf(line, col, 1));
    return cells;
}

// The profile editor: borders, key boxes with their arrows, weight bars.
testing::AssertionResult openEditor(TmuxSession& s) {
    if (auto banner = passBanner(s); !banner) return banner;
    if (auto menu = press(s, "M-m", "Create / Modify Profile"); !menu) return menu;
    return press(s, "c", "Youth/Exper");
}

// Under LANG=C no glyph can be shown as UTF-8: the program draws with the
// terminal's line-drawing set (or ASCII) instead, so every cell that shows
// something under UTF-8 shows something under C too, and none is a "?".
TEST(TerminalModes, UnderALocaleThatIsNotUtf8EveryBorderArrowAndBarStillShows) {
    TempDir utf8Dir, plainDir;
    TmuxSession utf8(programCommand(), TmuxSession::Options{.workDir = utf8Dir.path()});
    TmuxSession plain("LC_ALL=C LANG=C exec " + programCommand(),
                      TmuxSession::Options{.workDir = plainDir.path()});
    ASSERT_TRUE(openEditor(utf8));
    ASSERT_TRUE(openEditor(plain));
    const auto wide = utf8.lines();
    const auto narrow = plain.lines();
    ASSERT_GE(wide.size(), 25u);
    ASSERT_GE(narrow.size(), 25u);
    for (int row = 0; row < 25; ++row) {
        const auto a = cellsOf(wide[static_cast<std::size_t>(row)]);
        const auto b = cellsOf(narrow[static_cast<std::size_t>(row)]);
        for (int col = 0; col < 80; ++col) {
            const std::string& shown = b[static_cast<std::size_t>(col)];
            EXPECT_NE(shown, "?") << "row " << row << ", column " << col << "\n"
                                  << plain.numberedCapture();
            EXPECT_EQ(a[static_cast<std::size_t>(col)].empty(), shown.empty())
                << "row " << row << ", column " << col << "\nUTF-8:\n"
                << utf8.numberedCapture() << "C:\n"
                << plain.numberedCapture();
        }
    }
}

std::string readWord(const std::string& path) {
    std::string word;
    std::ifstream(path) >> word;
    return word;
}

// Whether the process has stopped within `ms`: a stopped process shows
// state T in /proc. Under SIGTSTP the program first gives the terminal back,
// and writing to the terminal before that is done would be undone by it.
bool stoppedWithin(int pid, int ms) {
    for (int waited = 0; waited <= ms; waited += 10) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), {});
        const std::size_t close = text.rfind(')');
        if (close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'T')
            return true;
        usleep(10 * 1000);
    }
    return false;
}

// While the program stands still its terminal is put in line mode and
// written over, as a shell does; continued, the program takes its mode and
// screen back and answers keys again. Stopped by SIGSTOP it has no say; by
// SIGTSTP it gives the terminal back itself first.
class StopAndContinue : public testing::TestWithParam<int> {};

TEST_P(StopAndContinue, TheProgramTakesTheTerminalBackAndRepaints) {
    const int stop = GetParam();
    TempDir dir;
    std::string program = "tty > zandrel.tty; echo $$ > zandrel.pid; exec " + programCommand();
    TmuxSession s("sh -c " + shellQuote(program), TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(passBanner(s)) << s.numberedCapture();
    const int pid = std::atoi(readWord(dir.file("zandrel.pid")).c_str());
    const std::string tty = readWord(dir.file("zandrel.tty"));
    ASSERT_GT(pid, 0);
    ASSERT_EQ(tty.rfind("/dev/", 0), 0u) << tty;

    ASSERT_EQ(kill(pid, stop), 0);
    ASSERT_TRUE(stoppedWithin(pid, kStepMs));
    const std::string shell = "stty sane < " + shellQuote(tty) +
                              " && printf '\\033[2J\\033[HSTOPPED' > " + shellQuote(tty);
    ASSERT_EQ(std::system(shell.c_str()), 0);
    ASSERT_TRUE(s.waitFor("STOPPED", kStepMs)) << s.numberedCapture();
    ASSERT_EQ(kill(pid, SIGCONT), 0);

    ASSERT_TRUE(s.waitFor(kCaption, kStepMs)) << "not repainted:\n" << s.numberedCapture();
    EXPECT_TRUE(s.waitForGone("STOPPED", kStepMs)) << s.numberedCapture();
    // In line mode a key would wait for a new line; in the program's mode F10
    // opens the menu at once.
    EXPECT_TRUE(press(s, "F10", "Create / Modify Profile"));
    const std::string modes = "stty -a < " + shellQuote(tty) + " > modes.txt";
    ASSERT_EQ(std::system(("cd " + shellQuote(dir.path()) + " && " + modes).c_str()), 0);
    std::ifstream in(dir.file("modes.txt"));
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("-icanon"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Signals, StopAndContinue, testing::Values(SIGSTOP, SIGTSTP),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

// The notice of a terminal too small says how to leave it, and Esc or q
// does.
TEST(TerminalModes, TheEnlargeNoticeSaysHowToLeaveAndEscOrQEndsTheProgram) {
    for (const char* key : {"Escape", "q"}) {
        SCOPED_TRACE(key);
        TempDir dir;
        TmuxSession s(programCommand(),
                      TmuxSession::Options{.cols = 60, .rows = 20, .workDir = dir.path()});
        ASSERT_TRUE(s.waitFor("Please enlarge the terminal", kStartMs)) << s.numberedCapture();
        ASSERT_TRUE(s.waitFor("Press Esc or q to end the program", kStepMs)) << s.numberedCapture();
        s.sendKey(key);
        ASSERT_TRUE(s.waitForExit(kStepMs)) << s.numberedCapture();
        EXPECT_EQ(s.exitStatus(), 0);
    }
}

}  // namespace

namespace {

// The QB weight bar of the profile editor stands on row 5, its thumb in
// column 6 at 0 %: dragged by the mouse, the thumb and the weight follow.
TEST(TerminalModes, AWeightBarsThumbCanBeDraggedWithTheMouse) {
    TempDir dir;
    TmuxSession s(programCommand(), TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(openEditor(s));
    ASSERT_TRUE(s.waitFor(" 0 %", kStepMs)) << s.numberedCapture();
    s.drag(5, 6, 5, 39);
    ASSERT_TRUE(s.waitFor("125 %", kStepMs)) << s.numberedCapture();
}

}  // namespace

}  // namespace zandrel
