#pragma once
// A command running in a terminal of its own: a private tmux server (its own
// socket, no user configuration) with one detached 80 x 25 pane, for tests of
// the real binary. The pane stays after the command ends so its last screen
// can still be read.
//
// Timing: keys reach the program as fast as tmux writes them. Send Escape and
// the next key in separate calls with a wait for the screen in between,
// otherwise the program may read them as one Alt combination.
//
// Mouse: a detached tmux has no client to click with, so click() writes the
// xterm SGR report a terminal would send ("\033[<0;COL;ROWM", then "...m"
// for the release, 1-based) into the pane as literal input. The program sees
// it only once it has switched mouse reporting on (ncurses does for the
// default xterm-256color).
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zandrel {

class TmuxSession {
  public:
    struct Options {
        int cols = 80;
        int rows = 25;
        std::string workDir{};  // empty: the test's current directory
        std::string term = "xterm-256color";
    };

    // Starts `command` with /bin/sh, LANG=C.UTF-8 and TERM = options.term.
    // The command runs under a small shell of ours that notes its exit
    // status; Ctrl+C and the like reach the command as usual.
    // Throws std::runtime_error when tmux cannot start it.
    explicit TmuxSession(const std::string& command);
    TmuxSession(const std::string& command, const Options& options);
    ~TmuxSession();  // kills this session's server, and only that one
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // tmux key names, each one key: "Enter", "Tab", "BTab", "Escape", "F10",
    // "M-x" (Alt+x), "Up", "NPage", "C-c"; a word tmux does not know is typed
    // as its letters.
    void sendKeys(const std::vector<std::string>& keys);
    void sendKey(const std::string& key) { sendKeys({key}); }
    // Types text exactly as given, bytes included.
    void sendText(const std::string& text);
    // Presses and releases the left button over a cell of the terminal
    // (0-based, terminal coordinates, not the program's screen).
    void click(int row, int col);
    // Turns the wheel one notch over a cell: up (away from the user) for
    // notches < 0, else down. Terminals report it as a press of button 4 or 5.
    void wheel(int row, int col, int notches);
    // The left button pressed over a cell, moved with it held to another and
    // released there, as xterm reports a drag.
    void drag(int row, int col, int toRow, int toCol);
    void resize(int cols, int rows);
    // Sends the signal to the command itself (not to our shell around it),
    // as `kill -9` from another terminal would.
    void signalCommand(int signal);

    // The pane's rows, each ending in '\n' (trailing blanks dropped by tmux).
    std::string capture() const;
    // A tmux format expanded for the pane, e.g. "#{mouse_any_flag}".
    std::string paneFormat(const std::string& format) const;
    std::vector<std::string> lines() const;
    // The capture with row numbers, for failure messages.
    std::string numberedCapture() const;

    // Polls the screen until `text` appears; false on time-out.
    bool waitFor(const std::string& text, int timeoutMs);
    bool waitForGone(const std::string& text, int timeoutMs);
    // Polls until the command has ended; false on time-out.
    bool waitForExit(int timeoutMs);
    bool exited() const { return exitStatus().has_value(); }
    // After the end: the exit status, or 128 + the signal that ended it.
    std::optional<int> exitStatus() const;

  private:
    void stopServer();
    std::string socket_;
    std::string socketPath_;
    std::string statusPath_;
};

// `text` quoted for /bin/sh.
std::string shellQuote(const std::string& text);

// Asks done() every 50 ms until it says yes; false when the time runs out
// first. What the screen shows settles only some time after a key.
template <typename Done>
bool pollUntil(int timeoutMs, Done done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace zandrel
