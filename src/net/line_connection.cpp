/*
 * Moves lines over a non-blocking socket through two buffers. Outgoing text is appended to out_,
 * whose first sent_ bytes have already gone; flush() advances sent_ and trims what is no longer
 * needed. Incoming bytes gather in in_ until a line end completes them. A failed send or a read
 * other than Open leaves the descriptor as it is, so the owner still has to call close().
 */
#include "net/line_connection.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

namespace zandrel {

LineConnection::LineConnection(int fd) : fd_(fd) {
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0) ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
}

LineConnection::~LineConnection() { close(); }

// The source is left with -1, so its destructor does not close the descriptor now held here.
LineConnection::LineConnection(LineConnection&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      out_(std::move(other.out_)),
      sent_(std::exchange(other.sent_, 0)),
      in_(std::move(other.in_)) {}

LineConnection& LineConnection::operator=(LineConnection&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        out_ = std::move(other.out_);
        sent_ = std::exchange(other.sent_, 0);
        in_ = std::move(other.in_);
    }
    return *this;
}

void LineConnection::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    out_.clear();
    sent_ = 0;
    in_.clear();
}

bool LineConnection::send(const std::string& text) {
    if (fd_ < 0) return false;
    // Only unsent bytes count: with 1048000 waiting, 576 more are taken and 577 are refused.
    if (behind() + text.size() > kMaxBehind) return false;
    if (sent_ > 0 && sent_ == out_.size()) {
        out_.clear();
        sent_ = 0;
    }
    out_ += text;
    return flush();
}

bool LineConnection::flush() {
    if (fd_ < 0) return false;
    while (sent_ < out_.size()) {
        const ssize_t n = ::send(fd_, out_.data() + sent_, out_.size() - sent_, MSG_NOSIGNAL);
        if (n > 0) {
            sent_ += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A full socket is no failure: the rest stays queued for a later flush().
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        return false;
    }
    // What was sent goes once it is most of the buffer, so the queue never
    // copies more than it holds; the line being sent stays whole, to be
    // named if it never leaves.
    if (sent_ == out_.size()) {
        out_.clear();
        sent_ = 0;
    } else if (sent_ > (64u << 10) && sent_ * 2 > out_.size()) {
        // With 70000 of 100000 bytes sent and the last sent line end at 69989, cut is 69990 and
        // sent_ becomes 10.
        const std::size_t cut = out_.rfind('\n', sent_ - 1) + 1;  // 0 when none
        out_.erase(0, cut);
        sent_ -= cut;
    }
    return true;
}

std::string LineConnection::firstUnsentLine() const {
    if (!waiting()) return "";
    // The search goes back from the last byte sent. For "ab\ncd\n" with sent_ 4 it finds index 2,
    // so start is 3 and the result is "cd", though its "c" has gone.
    const std::size_t start = sent_ == 0 ? 0 : out_.rfind('\n', sent_ - 1) + 1;
    const std::size_t end = out_.find('\n', start);
    return out_.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool LineConnection::replaceQueue(const std::string& text) {
    if (fd_ < 0) return false;
    const bool midLine = sent_ > 0 ? out_[sent_ - 1] != '\n' : false;
    out_ = (midLine ? "\n" : "") + text;
    sent_ = 0;
    return flush();
}

void LineConnection::drain(int timeoutMs) {
    // One fixed deadline, so a peer that takes a few bytes at a time cannot stretch the wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (fd_ >= 0 && waiting()) {
        if (!flush()) return;
        if (!waiting()) return;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              until - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) return;
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, static_cast<int>(left));
    }
}

LineConnection::Read LineConnection::receive(std::vector<std::string>& lines) {
    if (fd_ < 0) return Read::Closed;
    char buffer[16384];
    // A bounded share of the socket per call, so one peer that keeps
    // sending never starves the others.
    for (int reads = 0; reads < 16; ++reads) {
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n == 0) return Read::Closed;
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return Read::Open;
            return Read::Closed;
        }
        std::size_t start = 0;
        const auto got = static_cast<std::size_t>(n);
        for (std::size_t i = 0; i < got; ++i) {
            if (buffer[i] != '\n') continue;
            // in_ may hold the start of the line from an earlier read: "ab", then "c\nd", gives
            // the line "abc" and keeps "d".
            in_.append(buffer + start, i - start);
            // Checked before the carriage return is dropped, so that byte counts too.
            if (in_.size() > kMaxLine) return Read::TooLong;
            if (!in_.empty() && in_.back() == '\r') in_.pop_back();
            lines.push_back(std::move(in_));
            in_.clear();
            start = i + 1;
        }
        in_.append(buffer + start, got - start);
        // An unfinished line is measured as well, or a peer that never ends its line would grow
        // in_ without limit.
        if (in_.size() > kMaxLine) return Read::TooLong;
    }
    return Read::Open;
}

}  // namespace zandrel
