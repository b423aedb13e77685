#pragma once
// A child process of the real binary with pipes on its standard input,
// output and error, for tests and benchmarks of programs that talk while
// they run (zandrel host, zandrel join): lines are read as they come, with a
// time limit, and the child can be killed at any point. With `asUser` the
// child runs as that user through setpriv (its groups cleared).
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zandrel {

class ChildProcess {
  public:
    // argv[0] is the program; asUser "" for the test's own user.
    ChildProcess(const std::vector<std::string>& argv, const std::string& cwd,
                 const std::string& asUser = "");
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool writeLine(const std::string& line);
    void closeInput();
    // The next line of standard output, waiting up to timeout; nullopt at
    // its end or when the time ran out.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout);
    // Lines until one satisfies `wanted` (returned), every line read kept in
    // lines(); nullopt when none came in time.
    std::optional<std::string> waitFor(const std::function<bool(const std::string&)>& wanted,
                                       std::chrono::milliseconds timeout);
    const std::vector<std::string>& lines() const { return lines_; }
    // Everything on standard error so far (read without waiting).
    std::string errors();
    // The exit status (128 + signal), waiting up to timeout; -1 if still running.
    int wait(std::chrono::milliseconds timeout);
    void kill(int signal);

  private:
    bool fill(std::chrono::milliseconds timeout);

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    std::string buffer_;
    bool outEnded_ = false;
    std::vector<std::string> lines_;
    std::string errors_;
    int status_ = -1;
};

}  // namespace zandrel
