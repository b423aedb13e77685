/*
 * Runs the joining side of a draft room over one LineConnection. join() connects, sends the hello
 * and waits for the first line back; lines that came along with a welcome go to early_. receive()
 * hands those over ahead of newer ones, keeps control lines to itself and notes the exit status of
 * an "end" line.
 */
#include "net/room_client.h"

#include <poll.h>

#include <chrono>

#include "net/room_socket.h"

namespace zandrel {

RoomClient::Joined RoomClient::join(const std::string& leaguePath, const RoomHello& hello,
                                    std::string& why, int timeoutMs) {
    link_.close();
    ended_ = false;
    exit_ = 0;
    bool absent = false;
    int fd = -1;
    try {
        fd = connectRoom(leaguePath, absent);
    } catch (const RoomError& error) {
        // An absent host is an ordinary answer; another RoomError goes on to the caller.
        if (!absent) throw;
        why = error.what();
        return Joined::Absent;
    }
    link_ = LineConnection(fd);
    if (!link_.send(roomHelloLine(hello))) {
        link_.close();
        return Joined::Absent;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<std::string> lines;
    while (true) {
        const LineConnection::Read read = link_.receive(lines);
        // Lines are looked at before the read result, so a refusal sent just before the host
        // closes is still reported as Refused.
        if (!lines.empty()) {
            RoomControl control;
            if (!parseRoomControl(lines.front(), control) || control.kind == "refused") {
                why = control.kind == "refused" ? control.message : "The host did not answer";
                link_.close();
                return Joined::Refused;
            }
            drafted_ = control.message;
            lines.erase(lines.begin());
            // Whatever came after the welcome is kept for the first receive.
            for (std::string& line : lines) early_.push_back(std::move(line));
            return Joined::Welcome;
        }
        if (read != LineConnection::Read::Open) {
            link_.close();
            return Joined::Absent;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              until - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            link_.close();
            why = "The host did not answer";
            return Joined::Absent;
        }
        pollfd p{link_.fd(), POLLIN, 0};
        ::poll(&p, 1, static_cast<int>(left));
    }
}

bool RoomClient::send(const std::string& line) { return link_.open() && link_.send(line + "\n"); }

bool RoomClient::receive(std::vector<std::string>& lines, int timeoutMs) {
    std::vector<std::string> got = std::move(early_);
    early_.clear();
    LineConnection::Read read = LineConnection::Read::Open;
    if (link_.open()) {
        if (timeoutMs != 0 && got.empty()) {
            // POLLOUT is asked for only while something waits; an idle socket is usually writable
            // and would end the wait at once.
            pollfd p{link_.fd(), static_cast<short>(POLLIN | (link_.waiting() ? POLLOUT : 0)), 0};
            ::poll(&p, 1, timeoutMs);
        }
        link_.flush();
        read = link_.receive(got);
    }
    for (std::string& line : got) {
        RoomControl control;
        if (parseRoomControl(line, control)) {
            if (control.kind == "end") {
                ended_ = true;
                exit_ = control.exit;
            }
            continue;
        }
        lines.push_back(std::move(line));
    }
    // Lines read before the link ended have been handed over by now, so a caller should use them
    // even on false. A line that is too long ends the link just as a close does.
    if (!link_.open() || read != LineConnection::Read::Open) {
        link_.close();
        return false;
    }
    return true;
}

}  // namespace zandrel
