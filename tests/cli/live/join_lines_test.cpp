// zandrel join as a real process against a host stand-in on the league's
// real socket, which orders what the joiner gets: the room's answer and the
// lines after it in one write, as a busy host sends them when the joiner is
// slow to read. Each line must reach the coach at once, not wait for the
// host's next line (which, at a seated turn, never comes).
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "cli/live/room_fixture.h"
#include "net/room_socket.h"
#include "protocol/room_events.h"

namespace zandrel {

namespace {

// A connection to the stand-in, waited for up to timeout; -1 for none.
int acceptWithin(RoomListener& listener, std::chrono::milliseconds timeout) {
    pollfd p{listener.fd(), POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return -1;
    return listener.accept();
}

// The first line the joiner sends (its hello), without its line end.
std::string firstLine(int fd, std::chrono::milliseconds timeout) {
    std::string got;
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (got.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char chunk[4096];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        got.append(chunk, static_cast<std::size_t>(n));
    }
    return got.substr(0, got.find('\n'));
}

// All of text in a single send, so that it reaches the joiner as one read.
void sendAtOnce(int fd, const std::string& text) {
    ASSERT_EQ(::send(fd, text.data(), text.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(text.size()));
}

}  // namespace

TEST_F(RoomTest, LinesThatCameWithTheRoomsAnswerReachTheCoachAtOnceAtJoinAndJoinAgain) {
    RoomListener listener;
    listener.listen(gen.leaguePath);
    ChildProcess join({ZANDREL_BINARY, "join", gen.leaguePath, "--protocol", "json"}, dir.path());
    const std::string welcome = roomControlLine({"welcome", "", 0});
    struct Step {
        std::string what;
        std::string turn;  // the line sent with the welcome
    };
    // The first join, and the join again after the host went away.
    const std::vector<Step> steps = {
        {"join", R"({"event":"turn","team":2,"round":5,"pick":14})"},
        {"join again", R"({"event":"turn","team":2,"round":20,"pick":59})"},
    };
    for (const Step& step : steps) {
        const int fd = acceptWithin(listener, 40s);
        ASSERT_GE(fd, 0) << step.what << ": " << join.errors();
        // The joiner has asked to join before anything is sent to it.
        RoomHello said;
        ASSERT_TRUE(parseRoomHello(firstLine(fd, 10s), said)) << step.what;
        EXPECT_EQ(said.form, RoomForm::Json);
        sendAtOnce(fd, welcome + step.turn + "\n");
        const auto shown = join.waitFor([&](const std::string& l) { return l == step.turn; }, 10s);
        EXPECT_TRUE(shown) << step.what << ": the turn sent with the welcome was not shown\n"
                           << join.errors();
        if (&step != &steps.back()) {
            ::close(fd);
            continue;
        }
        // The room's end, and the host gone: the joiner exits with its status.
        sendAtOnce(fd, roomControlLine({"end", "", 0}));
        ::close(fd);
        EXPECT_EQ(join.wait(10s), 0) << join.errors();
    }
    EXPECT_NE(join.errors().find("joined again"), std::string::npos) << join.errors();
}

}  // namespace zandrel
