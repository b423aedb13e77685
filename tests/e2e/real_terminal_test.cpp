// The real program on real terminals: Alt+letter in a default xterm (run
// under Xvfb, keys sent with xdotool, xterm's settings as Debian ships them:
// eight-bit input, Meta not sent as Esc), the xterm's modes put back at the
// end; and a terminal that cannot place the cursor refused with a word why.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/program_screen.h"
#include "files/binary_file.h"
#include "support/league_builder.h"
#include "support/shell_run.h"

namespace zandrel {

namespace {

using e2e::programCommand;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool waitUntil(int ms, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// An X server of its own on a free display, ended with the test.
class VirtualDisplay {
  public:
    explicit VirtualDisplay(const TempDir& dir) : dir_(dir) {
        const std::string file = dir.file("display");
        runShell("Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>" + shellQuote(file) +
                 " >/dev/null 2>&1 & echo $! > " + shellQuote(dir.file("xvfb.pid")));
        waitUntil(10000, [&] {
            const std::string n = fileText(file);
            if (n.empty() || n.back() != '\n') return false;
            display_ = ":" + n.substr(0, n.size() - 1);
            return true;
        });
    }
    ~VirtualDisplay() {
        runShell("kill $(cat " + shellQuote(dir_.file("xvfb.pid")) + ") 2>/dev/null");
    }
    const std::string& name() const { return display_; }  // "" when it did not start
    ShellRun run(const std::string& command) const {
        return runShell("DISPLAY=" + display_ + " " + command);
    }

  private:
    const TempDir& dir_;
    std::string display_;
};

TEST(RealTerminal, AltLettersWorkInADefaultXtermAndItsModesArePutBack) {
    TempDir dir;
    VirtualDisplay x(dir);
    if (x.name().empty()) GTEST_SKIP() << "Xvfb could not start";
    // The program, then (its status noted) cat -v for what the keys send
    // once it has given the terminal back.
    const std::string inside = "cd " + shellQuote(dir.path()) + " && " + programCommand() +
                               "; echo $? > status; exec cat -v > after";
    const ShellRun started = x.run(
        "LANG=C.UTF-8 LC_ALL=C.UTF-8 xterm -xrm 'XTerm*allowSendEvents: false' -geometry "
        "80x25+0+0 -e sh -c " +
        shellQuote(inside) + " >/dev/null 2>&1 & echo $! > " + shellQuote(dir.file("xterm.pid")));
    ASSERT_EQ(started.status, 0) << started.err;
    struct EndXterm {
        const TempDir& dir;
        ~EndXterm() {
            runShell("kill $(cat " + shellQuote(dir.file("xterm.pid")) + ") 2>/dev/null");
        }
    } endXterm{dir};
    const ShellRun window = x.run("xdotool search --sync --onlyvisible --class XTerm | head -n 1");
    ASSERT_EQ(window.status, 0) << window.err;
    const std::string id = window.out.substr(0, window.out.find('\n'));
    ASSERT_FALSE(id.empty());
    ASSERT_EQ(x.run("xdotool windowfocus --sync " + id).status, 0);
    auto key = [&](const std::string& keys) {
        const ShellRun sent = x.run("xdotool key --clearmodifiers " + keys);
        EXPECT_EQ(sent.status, 0) << keys << ": " << sent.err;
    };
    // The banner comes up a moment after the start (the binary is built
    // with the sanitizers); Enter answers it, then Alt+X leaves the main
    // window, as its own hint says.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    key("Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    key("alt+x");
    ASSERT_TRUE(waitUntil(10000, [&] { return !fileText(dir.file("status")).empty(); }))
        << "Alt+X did not end the program";
    EXPECT_EQ(fileText(dir.file("status")), "0\n");
    // The terminal's own way again: Alt+A is the eight-bit character, not
    // Esc and "a".
    key("alt+a");
    key("Return");
    key("ctrl+d");
    ASSERT_TRUE(waitUntil(5000, [&] { return !fileText(dir.file("after")).empty(); }));
    const std::string after = fileText(dir.file("after"));
    EXPECT_EQ(after.find("^["), std::string::npos) << after;
    EXPECT_NE(after.find("M-"), std::string::npos) << after;
}

TEST(RealTerminal, ATerminalThatCannotPlaceTheCursorIsRefusedNamingPlay) {
    TempDir dir;
    const ShellRun run = runShell("cd " + shellQuote(dir.path()) + " && TERM=dumb " +
                                  programCommand() + " </dev/null");
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    EXPECT_NE(run.err.find("cannot place the cursor"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("zandrel play"), std::string::npos) << run.err;
    // Nothing drawn, nothing written.
    EXPECT_EQ(run.out, "");
}

}  // namespace

}  // namespace zandrel
