// Work on another thread ends the terminal's wait for input when it is done:
// the screen shows its figures at once, with no polling.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "ui/terminal/terminal_backend.h"

namespace zandrel {

namespace {

// Runs `body` in a child whose terminal is a new pseudo-terminal; its exit
// status, or -1 when it did not end within the limit.
int inTerminal(int (*body)(), int limitMs) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -2;
    const char* slaveName = ptsname(master);
    if (slaveName == nullptr) return -2;
    const pid_t child = fork();
    if (child == 0) {
        setsid();
        const int slave = open(slaveName, O_RDWR);
        if (slave < 0) _exit(90);
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        dup2(slave, STDERR_FILENO);
        setenv("TERM", "xterm", 1);
        _exit(body());
    }
    // The child's output is read away so that it never blocks on it.
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    for (;;) {
        pollfd out{master, POLLIN, 0};
        if (poll(&out, 1, 20) > 0) {
            char buffer[4096];
            if (read(master, buffer, sizeof buffer) <= 0) {
            }
        }
        if (waitpid(child, &status, WNOHANG) == child) break;
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(limitMs)) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            close(master);
            return -1;
        }
    }
    close(master);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

// A wait without limit, ended by a wake-up from another thread: 0 when it
// ended with no event, soon after the wake-up and long before the limit.
int waitEndedByWake() {
    int result = 0;
    {
        TerminalBackend terminal;
        std::thread worker([&terminal] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            terminal.wake();
        });
        const auto start = std::chrono::steady_clock::now();
        const std::optional<Event> event = terminal.nextEvent(-1);
        const auto waited = std::chrono::steady_clock::now() - start;
        worker.join();
        if (event) result = 1;
        if (waited < std::chrono::milliseconds(140)) result = 2;
        if (waited > std::chrono::milliseconds(2000)) result = 3;
        // A wake-up that came before the wait ends the next one at once.
        terminal.wake();
        const auto again = std::chrono::steady_clock::now();
        if (terminal.nextEvent(-1)) result = 4;
        if (std::chrono::steady_clock::now() - again > std::chrono::milliseconds(1000)) result = 5;
    }
    return result;
}

TEST(TerminalWake, AWakeUpFromAnotherThreadEndsTheWaitForInput) {
    EXPECT_EQ(inTerminal(&waitEndedByWake, 20000), 0);
}

}  // namespace

}  // namespace zandrel
