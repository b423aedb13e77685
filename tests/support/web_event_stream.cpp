/*
 * Connects to a local HTTP server, asks for /events and turns the chunked reply into a list of
 * named events. Bytes pass through two buffers: raw_ holds what the socket gave, body_ the text
 * with headers and chunk framing taken off. Nothing reads in the background: data moves only while
 * waitFor or waitForEvent calls readSome, which parses after each read.
 */
#include "support/web_event_stream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace zandrel {

WebEventStream::WebEventStream(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<std::uint16_t>(port));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
        // A constructor that throws gets no destructor call, so the socket is closed by hand here
        // and below.
        if (fd_ >= 0) ::close(fd_);
        throw std::runtime_error("no connection to the board");
    }
    const std::string get = "GET /events HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    if (::send(fd_, get.data(), get.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(get.size())) {
        ::close(fd_);
        throw std::runtime_error("no request to the board");
    }
}

WebEventStream::~WebEventStream() { ::close(fd_); }

bool WebEventStream::readSome(std::chrono::milliseconds wait) {
    pollfd p{fd_, POLLIN, 0};
    // True with nothing read when the wait runs out, so callers keep their own deadline; false
    // means the stream ended or failed.
    if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return true;
    char buffer[65536];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n <= 0) return false;
    raw_.append(buffer, static_cast<std::size_t>(n));
    parse();
    return true;
}

void WebEventStream::parse() {
    if (!headersDone_) {
        const std::size_t end = raw_.find("\r\n\r\n");
        if (end == std::string::npos) return;
        raw_.erase(0, end + 4);
        headersDone_ = true;
    }
    // Chunked: a size in hex, its line end, the bytes, a line end.
    while (true) {
        const std::size_t line = raw_.find("\r\n");
        if (line == std::string::npos) break;
        const std::size_t size = std::stoul(raw_.substr(0, line), nullptr, 16);
        // An incomplete chunk stays in raw_ for the next read. "5\r\nhello\r\n" has line = 1 and
        // needs 1 + 2 + 5 + 2 = 10 bytes.
        if (raw_.size() < line + 2 + size + 2) break;
        body_.append(raw_, line + 2, size);
        raw_.erase(0, line + 2 + size + 2);
    }
    const auto now = std::chrono::system_clock::now();
    std::size_t end;
    while ((end = body_.find("\n\n", parsed_)) != std::string::npos) {
        Event event{"", "", now};
        std::size_t at = parsed_;
        while (at < end) {
            const std::size_t eol = std::min(body_.find('\n', at), end);
            const std::string field = body_.substr(at, eol - at);
            if (field.rfind("event: ", 0) == 0) event.name = field.substr(7);
            if (field.rfind("data: ", 0) == 0) event.data += field.substr(6);
            at = eol + 1;
        }
        // body_ is never trimmed; parsed_ moves past the blank line so no block is read twice,
        // even one dropped for having no name.
        parsed_ = end + 2;
        if (!event.name.empty()) events_.push_back(std::move(event));
    }
}

// Searches the whole body so far, so text that came before the call matches too.
bool WebEventStream::waitFor(const std::string& text, std::chrono::milliseconds wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    while (body_.find(text) == std::string::npos && std::chrono::steady_clock::now() < end)
        if (!readSome(std::chrono::milliseconds(20))) break;
    return body_.find(text) != std::string::npos;
}

std::optional<std::size_t> WebEventStream::waitForEvent(
    const std::function<bool(const Event&)>& wanted, std::chrono::milliseconds wait,
    std::size_t from) {
    const auto end = std::chrono::steady_clock::now() + wait;
    while (true) {
        for (std::size_t i = from; i < events_.size(); ++i)
            if (wanted(events_[i])) return i;
        // Events already tested are not offered to wanted again.
        from = events_.size();
        if (std::chrono::steady_clock::now() >= end) return std::nullopt;
        if (!readSome(std::chrono::milliseconds(20))) return std::nullopt;
    }
}

}  // namespace zandrel
