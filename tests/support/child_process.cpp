/*
 * Runs a program with pipes on its three standard streams and lets a test talk to it line by line.
 * fill() moves standard output into buffer_, readLine() cuts lines from there, and waitFor()
 * repeats readLine() until a line suits. The read ends are non-blocking, so the time limits come
 * from poll() and the clock. status_ stays -1 until wait() has reaped the child, and both kill()
 * and the destructor go by it.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <thread>

namespace zandrel {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& cwd,
                           const std::string& asUser) {
    std::vector<std::string> words;
    if (!asUser.empty()) {
        words = {"setpriv", "--reuid=" + asUser,
                 "--regid=" + std::string(asUser == "nobody" ? "nogroup" : asUser),
                 "--clear-groups", "--"};
    }
    words.insert(words.end(), argv.begin(), argv.end());
    // A child that has gone makes a write to it fail, never end the test.
    ::signal(SIGPIPE, SIG_IGN);
    // Close-on-exec keeps the original descriptors out of the new program, while the dup2 copies
    // on 0, 1 and 2 do not carry the flag. A child holding its own copy of in[1] would never see
    // end of input after closeInput().
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        // _exit skips the exit handlers and unflushed output that fork copied from the parent.
        // Status 126 reports a folder that cannot be entered, 127 a program that cannot be
        // started.
        if (::chdir(cwd.c_str()) != 0) ::_exit(126);
        std::vector<char*> args;
        for (std::string& w : words) args.push_back(w.data());
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
    ::fcntl(out_, F_SETFL, O_NONBLOCK);
    ::fcntl(err_, F_SETFL, O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
    if (status_ < 0 && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    for (int fd : {in_, out_, err_})
        if (fd >= 0) ::close(fd);
}

bool ChildProcess::writeLine(const std::string& line) {
    if (in_ < 0) return false;
    const std::string text = line + "\n";
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::write(in_, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

void ChildProcess::closeInput() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
}

bool ChildProcess::fill(std::chrono::milliseconds timeout) {
    if (outEnded_) return false;
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return false;
    char chunk[65536];
    const ssize_t n = ::read(out_, chunk, sizeof chunk);
    if (n == 0) {
        outEnded_ = true;
        return false;
    }
    // An empty pipe or an interrupted read counts as success, so callers simply try again.
    if (n < 0) return errno == EAGAIN || errno == EINTR;
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // The buffer is searched before the clock and outEnded_ are checked, so lines already
        // received are still returned after the child's output has ended. With "ab\ncd" buffered,
        // this returns "ab" and keeps "cd" until its newline comes.
        const auto at = buffer_.find('\n');
        if (at != std::string::npos) {
            std::string line = buffer_.substr(0, at);
            buffer_.erase(0, at + 1);
            lines_.push_back(line);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0 || outEnded_) return std::nullopt;
        fill(left);
    }
}

std::optional<std::string> ChildProcess::waitFor(
    const std::function<bool(const std::string&)>& wanted, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        const auto line = readLine(left);
        if (!line) return std::nullopt;
        if (wanted(*line)) return line;
    }
}

std::string ChildProcess::errors() {
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(err_, chunk, sizeof chunk)) > 0)
        errors_.append(chunk, static_cast<std::size_t>(n));
    return errors_;
}

int ChildProcess::wait(std::chrono::milliseconds timeout) {
    if (status_ >= 0) return status_;
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // Keep the pipes drained, so a child that writes as it ends finishes.
        fill(std::chrono::milliseconds(0));
        errors();
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // An exit code of 3 stays 3, and an end by signal 9 becomes 137. Neither form is
            // negative, so status_ >= 0 means the child was reaped.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            // Output written just before the exit may still sit in the pipe; it is moved to
            // buffer_ for later readLine() calls.
            while (fill(std::chrono::milliseconds(0))) {
            }
            return status_;
        }
        if (std::chrono::steady_clock::now() >= until) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void ChildProcess::kill(int signal) {
    // Once reaped, the pid may belong to another process, so it must not be signalled.
    if (status_ < 0) ::kill(pid_, signal);
}

}  // namespace zandrel
