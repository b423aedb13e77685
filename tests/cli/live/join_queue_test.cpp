// zandrel join fed requests faster than the host reads them, against a host
// stand-in on the league's real socket that stops reading: join holds its
// input back while the queue toward the host is full, sends what waits as
// the socket takes it, and drops no line; a host that never reads again is
// told to the coach, with the first request not sent.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "cli/live/room_fixture.h"
#include "net/room_socket.h"
#include "protocol/room_events.h"

namespace zandrel {

namespace {

// The stand-in's end of one connection: what it reads, cut into lines.
class HostEnd {
  public:
    explicit HostEnd(int fd) : fd_(fd) {}
    ~HostEnd() {
        if (fd_ >= 0) ::close(fd_);
    }
    HostEnd(const HostEnd&) = delete;
    HostEnd& operator=(const HostEnd&) = delete;

    // Reads until `count` lines in all have come or the peer closed; false
    // when the time ran out first.
    bool readLines(std::size_t count, std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (lines.size() < count && !closed) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[65536];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) {
                closed = true;
                break;
            }
            partial.append(chunk, static_cast<std::size_t>(n));
            std::size_t at;
            while ((at = partial.find('\n')) != std::string::npos) {
                lines.push_back(partial.substr(0, at));
                partial.erase(0, at + 1);
            }
        }
        return lines.size() >= count;
    }
    void sendAtOnce(const std::string& text) {
        ASSERT_EQ(::send(fd_, text.data(), text.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(text.size()));
    }
    void close() {
        ::close(fd_);
        fd_ = -1;
    }

    std::vector<std::string> lines;
    std::string partial;  // the last line, unfinished
    bool closed = false;

  private:
    int fd_;
};

std::unique_ptr<HostEnd> acceptWithin(RoomListener& listener, std::chrono::milliseconds timeout) {
    pollfd p{listener.fd(), POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return nullptr;
    const int fd = listener.accept();
    return fd < 0 ? nullptr : std::make_unique<HostEnd>(fd);
}

// A few MiB of chat requests, of ragged lengths so that the socket cuts
// them anywhere.
std::vector<std::string> manyRequests(std::size_t count) {
    std::vector<std::string> requests;
    for (std::size_t i = 0; i < count; ++i)
        requests.push_back(R"({"say":"request )" + std::to_string(i) + " " +
                           std::string(40 + i % 97, 'a' + static_cast<char>(i % 26)) + "\"}");
    return requests;
}

std::size_t bytesOf(const std::vector<std::string>& lines) {
    std::size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size() + 1;
    return bytes;
}

// The coach's input on a thread of its own (it blocks while join holds it
// back), its end closed after the last line.
class Feeder {
  public:
    Feeder(ChildProcess& join, std::vector<std::string> lines)
        : join_(join), lines_(std::move(lines)), thread_([this] { run(); }) {}
    ~Feeder() { thread_.join(); }
    std::size_t written() const { return written_; }
    bool done() const { return done_; }
    // Waits until the feeder has written nothing more for `still` (join
    // reads no more of its input), up to timeout; the lines written then.
    std::size_t waitHeld(std::chrono::milliseconds still, std::chrono::milliseconds timeout) const {
        const auto until = std::chrono::steady_clock::now() + timeout;
        std::size_t seen = written_;
        auto since = std::chrono::steady_clock::now();
        while (!done_ && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(20ms);
            if (written_ != seen) {
                seen = written_;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since >= still) {
                break;
            }
        }
        return seen;
    }

  private:
    void run() {
        for (const std::string& line : lines_) {
            if (!join_.writeLine(line)) break;
            ++written_;
        }
        join_.closeInput();
        done_ = true;
    }

    ChildProcess& join_;
    std::vector<std::string> lines_;
    std::atomic<std::size_t> written_{0};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace

TEST_F(RoomTest, JoinHoldsItsInputWhileTheHostReadsNothingAndThenSendsEveryLineInOrder) {
    RoomListener listener;
    listener.listen(gen.leaguePath);
    ChildProcess join({ZANDREL_BINARY, "join", gen.leaguePath, "--protocol", "json"}, dir.path());
    const auto host = acceptWithin(listener, 20s);
    ASSERT_NE(host, nullptr) << join.errors();
    ASSERT_TRUE(host->readLines(1, 10s)) << join.errors();
    RoomHello said;
    ASSERT_TRUE(parseRoomHello(host->lines.front(), said)) << host->lines.front();
    host->sendAtOnce(roomControlLine({"welcome", "", 0}));

    // Among the requests a line too long to send, refused whole: none of it
    // reaches the host, the next line does.
    std::vector<std::string> requests = manyRequests(40000);
    std::vector<std::string> typed = requests;
    typed.insert(typed.begin() + 20000, R"({"say":")" + std::string(100 << 10, 'z') + "\"}");
    ASSERT_GT(bytesOf(requests), 4u << 20);
    Feeder feeder(join, typed);

    // The host reads nothing: join stops reading its input (the coach's
    // program waits on the pipe), well short of the end of it.
    const std::size_t held = feeder.waitHeld(1500ms, 60s);
    EXPECT_FALSE(feeder.done()) << "join read all of its input while the host read none";
    EXPECT_LT(bytesOf({typed.begin(), typed.begin() + static_cast<long>(held)}),
              bytesOf(typed) / 2);
    // Held back, join still shows what the host says.
    const std::string chat = R"({"event":"chat","from":"host","text":"still here"})";
    host->sendAtOnce(chat + "\n");
    EXPECT_TRUE(join.waitFor([&](const std::string& l) { return l == chat; }, 10s))
        << join.errors();

    // The host reads again: every request comes, in order, then the quit
    // that the end of the coach's input makes.
    requests.push_back(R"({"quit":true})");
    EXPECT_TRUE(host->readLines(1 + requests.size(), 120s))
        << host->lines.size() - 1 << " of " << requests.size() << " lines came\n"
        << join.errors();
    const std::vector<std::string> came(host->lines.begin() + 1, host->lines.end());
    ASSERT_EQ(came.size(), requests.size());
    for (std::size_t i = 0; i < came.size(); ++i) ASSERT_EQ(came[i], requests[i]) << "line " << i;
    EXPECT_TRUE(feeder.done());
    const std::string errors = join.errors();
    EXPECT_EQ(errors, "zandrel join: a line longer than 64 KiB is not sent\n");

    host->sendAtOnce(roomControlLine({"end", "", 0}));
    host->close();
    EXPECT_EQ(join.wait(20s), 0) << join.errors();
}

TEST_F(RoomTest, JoinTellsOfAHostThatNeverReadsAgainAndNamesTheFirstRequestNotSent) {
    RoomListener listener;
    listener.listen(gen.leaguePath);
    ChildProcess join({ZANDREL_BINARY, "join", gen.leaguePath, "--protocol", "json"}, dir.path());
    const auto host = acceptWithin(listener, 20s);
    ASSERT_NE(host, nullptr) << join.errors();
    ASSERT_TRUE(host->readLines(1, 10s)) << join.errors();
    const auto welcomed = std::chrono::steady_clock::now();
    host->sendAtOnce(roomControlLine({"welcome", "", 0}));
    const std::vector<std::string> requests = manyRequests(40000);
    Feeder feeder(join, requests);

    const int status = join.wait(60s);
    const auto after = std::chrono::steady_clock::now() - welcomed;
    EXPECT_EQ(status, 3) << join.errors();
    // The host had its time to read before join gave up.
    EXPECT_GE(after, 15s);
    // What join sent before it ended: the first requests, in order; the first
    // not wholly sent is the one join names.
    host->readLines(requests.size() + 1, 20s);
    ASSERT_TRUE(host->closed);
    const std::vector<std::string> came(host->lines.begin() + 1, host->lines.end());
    ASSERT_LT(came.size(), requests.size());
    ASSERT_FALSE(came.empty());
    for (std::size_t i = 0; i < came.size(); ++i) ASSERT_EQ(came[i], requests[i]) << "line " << i;
    std::string first = requests[came.size()];
    if (first.size() > 60) first = first.substr(0, 57) + "...";
    EXPECT_EQ(join.errors(),
              "zandrel join: the host has taken none of your requests for 15 seconds; they are "
              "not sent, from this one on: " +
                  first + "\n");
    // The rest of the coach's input was never read.
    EXPECT_LT(feeder.written(), requests.size());
}

}  // namespace zandrel
