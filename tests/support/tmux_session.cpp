#include "support/tmux_session.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace zandrel {

namespace {

struct TmuxResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// tmux takes its locale from the environment of the client that starts the
// server; without a UTF-8 one it would replace every box-drawing glyph, and
// a TMUX variable (tests run from inside tmux) must not leak into our server.
std::vector<std::string> tmuxEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        if (entry.starts_with("LANG=") || entry.starts_with("LC_") || entry.starts_with("TMUX=") ||
            entry.starts_with("TMUX_PANE="))
            continue;
        env.push_back(entry);
    }
    env.push_back("LANG=C.UTF-8");
    return env;
}

TmuxResult runTmux(const std::string& socket, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"tmux", "-u", "-L", socket, "-f", "/dev/null"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    std::vector<std::string> env = tmuxEnvironment();
    std::vector<char*> cenv;
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "tmux", &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    TmuxResult result;
    if (rc != 0) {
        close(fds[0]);
        throw std::runtime_error(std::string("cannot run tmux: ") + std::strerror(rc));
    }
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) result.output.append(buf, n);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string uniqueSocketName() {
    static std::atomic<int> counter{0};
    auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return "zandrel-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" +
           std::to_string(now % 1000000007);
}

}  // namespace

std::string shellQuote(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

TmuxSession::TmuxSession(const std::string& command) : TmuxSession(command, Options{}) {}

TmuxSession::TmuxSession(const std::string& command, const Options& options)
    : socket_(uniqueSocketName()),
      statusPath_((std::filesystem::temp_directory_path() / (socket_ + ".status")).string()) {
    std::string dir = options.workDir;
    if (dir.empty()) {
        char cwd[4096];
        dir = getcwd(cwd, sizeof cwd) ? cwd : "/";
    }
    // The options go in before the session so that they hold for its one
    // pane from the start.
    const std::pair<std::string, std::string> settings[] = {
        {"default-shell", "/bin/sh"},
        {"default-terminal", options.term},
        {"escape-time", "10"},
        {"remain-on-exit", "on"},
        {"status", "off"},
    };
    // tmux itself sometimes loses a pane's exit status when a signal ends it,
    // so our shell writes the status down. It traps (not ignores) the signals
    // the keyboard sends to the whole terminal: it must outlive the command,
    // and a trap, unlike an ignored signal, is not inherited. Then it stays,
    // because when a pane dies tmux scrolls its screen up a line to say so;
    // the hangup of kill-server ends it.
    std::string temp = statusPath_ + ".part";
    std::string wrapped = "trap : INT QUIT; /bin/sh -c " + shellQuote(command) + "; echo $? > " +
                          shellQuote(temp) + "; mv " + shellQuote(temp) + " " +
                          shellQuote(statusPath_) + "; while :; do sleep 3600; done";
    std::vector<std::string> args = {"start-server"};
    for (const auto& [name, value] : settings)
        args.insert(args.end(), {";", "set-option", "-g", name, value});
    args.insert(args.end(),
                {";", "new-session", "-d", "-s", "main", "-x", std::to_string(options.cols), "-y",
                 std::to_string(options.rows), "-c", dir, wrapped});
    auto result = runTmux(socket_, args);
    auto where = runTmux(socket_, {"display-message", "-p", "#{socket_path}"});
    if (where.status == 0) socketPath_ = where.output;
    while (!socketPath_.empty() && socketPath_.back() == '\n') socketPath_.pop_back();
    if (result.status != 0) {
        stopServer();
        throw std::runtime_error("tmux could not start the session: " + result.output);
    }
}

// kill-server leaves the socket file behind; every test would add one.
void TmuxSession::stopServer() {
    runTmux(socket_, {"kill-server"});
    if (socketPath_.find(socket_) != std::string::npos) {
        std::error_code ignored;
        std::filesystem::remove(socketPath_, ignored);
    }
}

TmuxSession::~TmuxSession() {
    try {
        stopServer();
    } catch (...) {
        // Nothing more can be done in a destructor.
    }
    std::error_code ignored;
    std::filesystem::remove(statusPath_, ignored);
    std::filesystem::remove(statusPath_ + ".part", ignored);
}

void TmuxSession::sendKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> args = {"send-keys", "-t", "main"};
    args.insert(args.end(), keys.begin(), keys.end());
    runTmux(socket_, args);
}

void TmuxSession::sendText(const std::string& text) {
    runTmux(socket_, {"send-keys", "-t", "main", "-l", text});
}

void TmuxSession::click(int row, int col) {
    std::string at = std::to_string(col + 1) + ";" + std::to_string(row + 1);
    sendText("\033[<0;" + at + "M");
    sendText("\033[<0;" + at + "m");
}

void TmuxSession::wheel(int row, int col, int notches) {
    const std::string at = std::to_string(col + 1) + ";" + std::to_string(row + 1);
    sendText(std::string(notches < 0 ? "\033[<64;" : "\033[<65;") + at + "M");
}

void TmuxSession::drag(int row, int col, int toRow, int toCol) {
    auto at = [](int r, int c) { return std::to_string(c + 1) + ";" + std::to_string(r + 1); };
    sendText("\033[<0;" + at(row, col) + "M");
    // 32 added to the button: a move with it held.
    sendText("\033[<32;" + at(toRow, toCol) + "M");
    sendText("\033[<0;" + at(toRow, toCol) + "m");
}

void TmuxSession::resize(int cols, int rows) {
    runTmux(socket_, {"resize-window", "-t", "main", "-x", std::to_string(cols), "-y",
                      std::to_string(rows)});
}

std::string TmuxSession::capture() const {
    return runTmux(socket_, {"capture-pane", "-p", "-t", "main"}).output;
}

std::string TmuxSession::paneFormat(const std::string& format) const {
    std::string out = runTmux(socket_, {"display-message", "-p", "-t", "main", format}).output;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

std::vector<std::string> TmuxSession::lines() const {
    std::vector<std::string> out;
    std::istringstream in(capture());
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string TmuxSession::numberedCapture() const {
    std::string out;
    auto rows = lines();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string number = std::to_string(i);
        out += std::string(3 - std::min<std::size_t>(3, number.size()), ' ') + number + "|" +
               rows[i] + "\n";
    }
    return out;
}

bool TmuxSession::waitFor(const std::string& text, int timeoutMs) {
    return pollUntil(timeoutMs, [&] { return capture().find(text) != std::string::npos; });
}

bool TmuxSession::waitForGone(const std::string& text, int timeoutMs) {
    return pollUntil(timeoutMs, [&] { return capture().find(text) == std::string::npos; });
}

bool TmuxSession::waitForExit(int timeoutMs) {
    return pollUntil(timeoutMs, [&] { return exited(); });
}

std::optional<int> TmuxSession::exitStatus() const {
    std::ifstream in(statusPath_);
    int status = 0;
    if (in >> status) return status;
    return std::nullopt;
}

void TmuxSession::signalCommand(int signal) {
    auto pane = runTmux(socket_, {"display-message", "-p", "-t", "main", "#{pane_pid}"});
    const int shell = std::atoi(pane.output.c_str());
    if (shell <= 0) return;
    // The pane runs our shell, whose child is the command.
    std::ifstream children("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) +
                           "/children");
    for (int child; children >> child;) ::kill(child, signal);
}

}  // namespace zandrel
