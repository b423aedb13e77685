// The web board's server in-process, over real sockets: its four paths, its
// refusals, the event stream, the bound on connections and a reader that
// stops reading.
#include "net/web_board_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace zandrel {
namespace {

using namespace std::chrono_literals;

// A plain TCP connection to the server, for requests written byte for byte.
class Connection {
  public:
    // The outcome of connect() is kept rather than asserted, because a constructor cannot use the
    // ASSERT macros; a test that cares asks connected().
    explicit Connection(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(static_cast<std::uint16_t>(port));
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
    }
    ~Connection() { close(); }
    // Setting the descriptor to -1 makes a second call harmless, such as the destructor's after an
    // explicit close. Closing the old number again could hit a descriptor opened since.
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    bool connected() const { return connected_; }
    // The text must go out in one write; a short write fails the test. The ASSERT returns from
    // this method only, so the calling test runs on.
    void send(const std::string& text) const {
        ASSERT_EQ(::write(fd_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // What arrives within `wait`, until `until` is in it.
    std::string receive(std::chrono::milliseconds wait, const std::string& until = "") {
        // The end is fixed once, so data that trickles in cannot stretch the wait.
        const auto end = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < end) {
            // The search covers what earlier calls read too, so a text that has already arrived
            // returns at once. With an empty `until` the call lasts until the time is up or the
            // peer closes.
            if (!until.empty() && got_.find(until) != std::string::npos) break;
            pollfd p{fd_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            // At least 1 ms, because a remainder rounded down to 0 would spin. A timeout or an
            // interrupted poll goes back to the loop's clock check.
            if (::poll(&p, 1, static_cast<int>(std::max<long>(1, left.count()))) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            // 0 is the peer's orderly end and a negative result an error such as a reset; both
            // count as closed.
            if (n <= 0) {
                closedByPeer_ = true;
                break;
            }
            got_.append(buffer, static_cast<std::size_t>(n));
        }
        return got_;
    }
    bool closedByPeer() const { return closedByPeer_; }
    int fd() const { return fd_; }

  private:
    int fd_ = -1;
    bool connected_ = false;
    bool closedByPeer_ = false;
    // Everything read since the connection was made. It is not cleared between calls, so the
    // status line stays at the front and the order of events can be compared.
    std::string got_;
};

// Asks the server to close after its answer, which lets fetch() return then instead of waiting out
// its 3 seconds.
std::string get(const std::string& path) {
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

// "HTTP/1.1 " has 9 characters, so the code is the three after them: "HTTP/1.1 200 OK" gives 200.
// Anything else, an empty answer included, gives 0.
int statusOf(const std::string& response) {
    if (response.rfind("HTTP/1.1 ", 0) != 0) return 0;
    return std::stoi(response.substr(9, 3));
}

// The line end before the name keeps it from matching the tail of a longer header's name. The
// match is case-sensitive, and a missing header gives an empty string.
std::string headerOf(const std::string& response, const std::string& name) {
    const std::size_t at = response.find("\r\n" + name + ": ");
    if (at == std::string::npos) return "";
    // Skips the name and 4 more characters: the line end before it and the colon and blank after
    // it.
    const std::size_t from = at + name.size() + 4;
    return response.substr(from, response.find("\r\n", from) - from);
}

class WebBoardServerTest : public ::testing::Test {
  protected:
    // Publishes a board before listening, so even the first connection finds one. Port 0 lets the
    // system choose a free port, which can be asked for only after listen().
    void start(WebBoardLimits limits = {}) {
        server_ = std::make_unique<WebBoardServer>(limits);
        server_->publish("{\"picks\":[]}\n", "{\"event\":\"board\",\"picks\":[]}", {});
        server_->listen("127.0.0.1", 0);
        port_ = server_->port();
    }
    std::string fetch(const std::string& request) {
        Connection c(port_);
        EXPECT_TRUE(c.connected());
        c.send(request);
        return c.receive(3s);
    }
    std::unique_ptr<WebBoardServer> server_;
    int port_ = 0;
};

TEST_F(WebBoardServerTest, ServesItsOwnPathsAndNothingElse) {
    start();
    struct Case {
        std::string request;
        int status;
        std::string type;  // Content-Type, "" for not checked
    };
    // A query is ignored, but a doubled slash, a trailing part or an escaped path is not tidied
    // into a known one. The method is judged before the path: PATCH on an unknown path gives 405,
    // not 404.
    const std::vector<Case> cases = {
        {get("/"), 200, "text/html; charset=utf-8"},
        {get("/?from=tv"), 200, "text/html; charset=utf-8"},
        {get("/board.js"), 200, "text/javascript; charset=utf-8"},
        {get("/picks.json"), 200, "application/json; charset=utf-8"},
        {get("/index.html"), 404, ""},
        {get("/etc/passwd"), 404, ""},
        {get("/../../etc/passwd"), 404, ""},
        {get("/%2e%2e/%2e%2e/etc/passwd"), 404, ""},
        {get("/picks.json/x"), 404, ""},
        {get("//picks.json"), 404, ""},
        {get("/SAMPLE.LGE"), 404, ""},
        {get("/favicon.ico"), 404, ""},
        {"POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\nConnection: close\r\n\r\nundo", 405,
         ""},
        {"POST /events HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", 405,
         ""},
        {"PUT /picks.json HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}",
         405, ""},
        {"DELETE /picks.json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 405, ""},
        {"HEAD / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 405, ""},
        {"OPTIONS * HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 405, ""},
        {"PATCH /nothing HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 405, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.substr(0, c.request.find('\r')));
        const std::string response = fetch(c.request);
        EXPECT_EQ(statusOf(response), c.status) << response.substr(0, 200);
        if (!c.type.empty()) {
            EXPECT_EQ(headerOf(response, "Content-Type"), c.type);
        }
        if (c.status == 405) {
            EXPECT_EQ(headerOf(response, "Allow"), "GET");
        }
        // No page of ours may be framed, run another site's script or be sniffed as another type.
        EXPECT_EQ(headerOf(response, "X-Content-Type-Options"), "nosniff");
        // Searched for rather than compared whole, since the policy may list further sources after
        // this default.
        EXPECT_NE(headerOf(response, "Content-Security-Policy").find("default-src 'none'"),
                  std::string::npos);
    }
}

TEST_F(WebBoardServerTest, ThePageNamesNoOtherSite) {
    start();
    for (const char* path : {"/", "/board.js"}) {
        const std::string response = fetch(get(path));
        ASSERT_EQ(statusOf(response), 200) << path;
        // Cut at the first blank line, so the headers are not searched for outside addresses.
        const std::string body = response.substr(response.find("\r\n\r\n"));
        for (const char* outside : {"http:", "https:", "//cdn", "@import", "url("})
            EXPECT_EQ(body.find(outside), std::string::npos) << path << " names " << outside;
    }
    const std::string page = fetch(get("/"));
    EXPECT_NE(page.find("<script src=\"/board.js\"></script>"), std::string::npos);
}

TEST_F(WebBoardServerTest, PicksJsonIsWhatWasLastPublished) {
    start();
    // Replaces the board that start() published, so an answer with the empty list would be out of
    // date.
    server_->publish("{\"picks\":[1]}\n", "{}", {});
    const std::string response = fetch(get("/picks.json"));
    // Skips the 4 characters of the blank line and compares the whole body, its final line end
    // included.
    EXPECT_EQ(response.substr(response.find("\r\n\r\n") + 4), "{\"picks\":[1]}\n");
}

TEST_F(WebBoardServerTest, AStreamOpensWithTheBoardThenDeliversEachEventWithinASecond) {
    start();
    server_->publish("{}", "{\"event\":\"board\",\"n\":1}", {});
    Connection stream(port_);
    stream.send(get("/events"));
    // A blank line ends an event in this format, so waiting for it after the JSON means the whole
    // event has arrived.
    std::string got = stream.receive(2s, "\"n\":1}\n\n");
    ASSERT_EQ(statusOf(got), 200) << got;
    EXPECT_EQ(headerOf(got, "Content-Type"), "text/event-stream");
    EXPECT_NE(got.find("event: board\ndata: {\"event\":\"board\",\"n\":1}\n\n"), std::string::npos);
    // Published once the stream is open: each event arrives, in order, in well under a second.
    for (int i = 1; i <= 3; ++i) {
        const std::string json = "{\"event\":\"pick\",\"pick\":" + std::to_string(i) + "}";
        // Taken before the publish, so the measured time covers queueing, sending and reading
        // together.
        const auto sent = std::chrono::steady_clock::now();
        server_->publish("{}", "{}", {{"pick", json}});
        got = stream.receive(1s, json + "\n\n");
        EXPECT_LT(std::chrono::steady_clock::now() - sent, 1s);
        EXPECT_NE(got.find("event: pick\ndata: " + json + "\n\n"), std::string::npos) << got;
    }
    // The text read holds all three events by now, so their positions give the order of arrival.
    EXPECT_LT(got.find("\"pick\":1}"), got.find("\"pick\":2}"));
    // A line end inside an event's text can start no event of its own.
    server_->publish("{}", "{}", {{"chat", "{}\n\nevent: undone\ndata: {}"}});
    got = stream.receive(1s, "data: {}\n\n");
    EXPECT_EQ(got.find("\nevent: undone"), std::string::npos) << got;
}

TEST_F(WebBoardServerTest, AStreamOpenedLaterStartsFromTheBoardAsItStands) {
    start();
    // Board and event are published together while no stream is open, so the event has no one to
    // go to and must not be kept for later.
    server_->publish("{}", "{\"event\":\"board\",\"picks\":[1,2]}", {{"pick", "{\"pick\":2}"}});
    Connection stream(port_);
    stream.send(get("/events"));
    const std::string got = stream.receive(2s, "[1,2]}\n\n");
    EXPECT_NE(got.find("\"picks\":[1,2]"), std::string::npos);
    // The event that led to that board is in it already, not sent again.
    EXPECT_EQ(got.find("event: pick"), std::string::npos);
}

TEST_F(WebBoardServerTest, EventsAheadOfTheirBoardReachEveryStreamOnceAndInOrder) {
    start();
    server_->publish("{}", "{\"event\":\"board\",\"picks\":[1]}", {});
    Connection before(port_);
    before.send(get("/events"));
    ASSERT_NE(before.receive(2s, "[1]}\n\n").find("[1]}"), std::string::npos);
    // The events go out at once, ahead of the board they lead to.
    server_->publishEvents({{"pick", "{\"pick\":2}"}, {"turn", "{\"team\":3}"}});
    std::string got = before.receive(2s, "{\"team\":3}\n\n");
    EXPECT_NE(got.find("event: pick\ndata: {\"pick\":2}\n\nevent: turn\ndata: {\"team\":3}\n\n"),
              std::string::npos)
        << got;
    // A stream opened before that board: the old board, then those events.
    Connection between(port_);
    between.send(get("/events"));
    got = between.receive(2s, "{\"team\":3}\n\n");
    // The board has to come first, because the events describe changes to it; a reader that got
    // them the other way round would lose them when the board arrived.
    const std::size_t board = got.find("\"picks\":[1]}");
    ASSERT_NE(board, std::string::npos) << got;
    ASSERT_NE(got.find("{\"team\":3}"), std::string::npos) << got;
    EXPECT_LT(board, got.find("event: pick\ndata: {\"pick\":2}")) << got;
    EXPECT_LT(got.find("{\"pick\":2}"), got.find("{\"team\":3}")) << got;
    // The board they led to: a stream opened now has it, and not the events
    // again; the streams open hear nothing of it.
    server_->publish("{}", "{\"event\":\"board\",\"picks\":[1,2]}", {});
    Connection after(port_);
    after.send(get("/events"));
    got = after.receive(2s, "[1,2]}\n\n");
    EXPECT_NE(got.find("\"picks\":[1,2]}"), std::string::npos) << got;
    EXPECT_EQ(got.find("event: pick"), std::string::npos) << got;
    server_->publishEvents({{"pick", "{\"pick\":3}"}});
    for (Connection* c : {&before, &between, &after}) {
        got = c->receive(2s, "{\"pick\":3}\n\n");
        EXPECT_NE(got.find("{\"pick\":3}"), std::string::npos) << got;
        // Only the stream opened last has seen the new board. The other two got theirs on opening
        // and reached the same state through the events.
        EXPECT_EQ(got.find("[1,2]") != std::string::npos, c == &after) << got;
        std::size_t twos = 0;
        // Counts every occurrence, as a single find would not notice an event delivered twice.
        for (std::size_t at = got.find("{\"pick\":2}"); at != std::string::npos;
             at = got.find("{\"pick\":2}", at + 1))
            ++twos;
        // Once for the stream that was open and for the one opened between, and not at all for the
        // last, whose board includes pick 2.
        EXPECT_EQ(twos, c == &after ? 0u : 1u) << got;
    }
}

TEST_F(WebBoardServerTest, AReaderThatStopsReadingIsDroppedAndNeverSlowsThePublisher) {
    WebBoardLimits limits;
    limits.streamBacklog = 256 * 1024;
    start(limits);
    Connection slow(port_);
    // A small receive buffer makes the kernel hold little for this reader, so the unsent data soon
    // piles up on the server's side.
    const int small = 4096;
    ::setsockopt(slow.fd(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    slow.send(get("/events"));
    Connection fast(port_);
    fast.send(get("/events"));
    // Waits up to 100 * 10 ms = 1 s for both streams to be registered. Events published earlier
    // could miss one of them, and the size check at the end would fail.
    for (int i = 0; i < 100 && server_->streamCount() < 2; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(server_->streamCount(), 2);
    // The other reader reads all along, on a thread of its own.
    std::atomic<bool> done{false};
    std::string fastGot;
    // fastGot belongs to this thread until join(); the test reads it only afterwards, so the flag
    // is all that has to be atomic.
    std::thread reader([&] {
        while (!done) fastGot = fast.receive(20ms);
        fastGot = fast.receive(5s, "{\"last\":true}\n\n");
    });
    // 16 MB of events: far more than the socket buffers and the backlog hold.
    const std::string json = "{\"event\":\"pick\",\"pad\":\"" + std::string(8000, 'x') + "\"}";
    // Paced as a draft is (8 MB a second, far more than any): each publish
    // only queues, whatever the slow reader's socket does.
    std::chrono::steady_clock::duration longest{};
    for (int i = 0; i < 2000; ++i) {
        const auto begun = std::chrono::steady_clock::now();
        server_->publish("{}", "{}", {{"pick", json}});
        // Keeps the slowest single call, without the pause after it. An average would hide one
        // publish that blocked on the slow socket.
        longest = std::max(longest, std::chrono::steady_clock::now() - begun);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_LT(longest, 100ms);
    // Dropping a reader happens apart from publish(), so the count gets up to 500 * 10 ms = 5 s to
    // fall.
    for (int i = 0; i < 500 && server_->streamCount() > 1; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(server_->streamCount(), 1) << "the slow reader is dropped";
    server_->publish("{}", "{}", {{"pick", "{\"last\":true}"}});
    // Set after the last event is published, so the reader's final receive, with its 5 seconds, is
    // sure to look for something already sent.
    done = true;
    reader.join();
    EXPECT_NE(fastGot.find("{\"last\":true}"), std::string::npos)
        << "the reader that keeps up goes on";
    // The padding alone is 2000 * 8000 = 16,000,000 bytes, so a smaller total would mean that
    // events were lost on the way.
    EXPECT_GT(fastGot.size(), std::size_t(2000 * 8000));
}

TEST_F(WebBoardServerTest, ABoardLargerThanTheBacklogStillOpensTheStream) {
    WebBoardLimits limits;
    // 65,536 bytes against a board of more than 300,000: if the opening board counted as backlog,
    // the stream would be dropped before it began.
    limits.streamBacklog = 64 * 1024;
    start(limits);
    const std::string board = "{\"event\":\"board\",\"pad\":\"" + std::string(300000, 'x') + "\"}";
    server_->publish("{}", board, {});
    Connection stream(port_);
    stream.send(get("/events"));
    // A thousand x and the closing quote match only at the end of the padding, so the wait does
    // not stop inside the board.
    std::string got = stream.receive(5s, std::string(1000, 'x') + "\"}\n\n");
    EXPECT_NE(got.find(board + "\n\n"), std::string::npos);
    server_->publish("{}", board, {{"pick", "{\"after\":1}"}});
    got = stream.receive(5s, "{\"after\":1}\n\n");
    EXPECT_NE(got.find("{\"after\":1}"), std::string::npos) << "the stream goes on";
    EXPECT_EQ(server_->streamCount(), 1);
}

TEST_F(WebBoardServerTest, AtMostTheBoundOfConnectionsAreServedAtOnce) {
    WebBoardLimits limits;
    limits.connections = 4;
    // A short heartbeat makes the server write to idle streams often, which gives it a chance to
    // notice a closed one within the 5 seconds allowed below.
    limits.heartbeat = 100ms;
    start(limits);
    std::vector<std::unique_ptr<Connection>> streams;
    for (int i = 0; i < 4; ++i) {
        // Held by pointer because the destructor closes the socket: copies made when the vector
        // grows would close descriptors still in use.
        streams.push_back(std::make_unique<Connection>(port_));
        streams.back()->send(get("/events"));
        // The headers end in "\r\n\r\n", which does not contain "\n\n", so this waits for the
        // first event and the stream is known to be running.
        EXPECT_EQ(statusOf(streams.back()->receive(2s, "\n\n")), 200);
    }
    // Every worker holds a stream: the next connection waits, unserved.
    Connection waiting(port_);
    // The system completes a TCP connection before the server accepts it, so connecting and
    // sending work even though no answer comes.
    waiting.send(get("/picks.json"));
    EXPECT_EQ(waiting.receive(500ms), "");
    // One ends: the waiting one is served.
    streams.front()->close();
    EXPECT_EQ(statusOf(waiting.receive(5s, "\r\n\r\n")), 200);
}

TEST_F(WebBoardServerTest, ARequestThatNeverEndsIsCutOffAtItsTimeLimit) {
    WebBoardLimits limits;
    limits.ioTime = 300ms;
    start(limits);
    Connection idle(port_);
    idle.send("GET / HTTP/1.1\r\nHost: x\r\n");  // and never the blank line
    const auto begun = std::chrono::steady_clock::now();
    // The text is of no interest, only whether the peer closes before the 3 seconds are over.
    idle.receive(3s);
    EXPECT_TRUE(idle.closedByPeer());
    // Far above the 300 ms limit to allow for a slow machine, yet below the 3 s that the receive
    // would take if nothing cut it off.
    EXPECT_LT(std::chrono::steady_clock::now() - begun, 2s);
}

TEST_F(WebBoardServerTest, AStreamEndsAtItsTimeLimit) {
    WebBoardLimits limits;
    // Five times the heartbeat, so several beats fit in before the end and the stream is seen both
    // kept alive and then closed.
    limits.streamTime = 500ms;
    limits.heartbeat = 100ms;
    start(limits);
    Connection stream(port_);
    stream.send(get("/events"));
    const std::string got = stream.receive(3s);
    EXPECT_TRUE(stream.closedByPeer());
    // A line that starts with a colon is a comment in an event stream: it keeps the connection
    // busy, and browsers raise no event for it.
    EXPECT_NE(got.find(": still here\n\n"), std::string::npos) << "an idle stream is kept alive";
}

TEST(WebAddressTest, ReadsAddressAndPort) {
    struct Case {
        std::string text;
        std::string host;
        int port;
    };
    // A number alone is a port on the loopback address. An IPv6 address needs brackets, which are
    // not part of the host returned, and port 0 is accepted.
    const std::vector<Case> good = {
        {"8080", "127.0.0.1", 8080},
        {"0.0.0.0:80", "0.0.0.0", 80},
        {"localhost:65535", "localhost", 65535},
        {"[::1]:8080", "::1", 8080},
        {"0", "127.0.0.1", 0},
    };
    for (const Case& c : good) {
        const WebAddress a = parseWebAddress(c.text);
        EXPECT_EQ(a.host, c.host) << c.text;
        EXPECT_EQ(a.port, c.port) << c.text;
    }
    // 65536 is one past the highest port, and "::1:80" without brackets does not show where the
    // address ends. An empty host or an empty port is refused as well.
    for (const char* bad : {"", "http", "65536", "-1", "80a", ":80", "::1:80", "[::1]80",
                            "host:", "1.2.3.4:99999", "a b:80", "12345678"})
        EXPECT_THROW(parseWebAddress(bad), std::invalid_argument) << bad;
    EXPECT_EQ(webAddressUrl("127.0.0.1", 8080), "http://127.0.0.1:8080/");
    // The brackets come back here, since in a URL the colons of an IPv6 address would run into the
    // port.
    EXPECT_EQ(webAddressUrl("::1", 8080), "http://[::1]:8080/");
}

TEST(WebBoardServerListenTest, APortInUseIsSaid) {
    WebBoardServer first;
    first.listen("127.0.0.1", 0);
    WebBoardServer second;
    try {
        // The first server still holds the port the system gave it, so this must throw, and the
        // message has to contain the port's number.
        second.listen("127.0.0.1", first.port());
        FAIL() << "listened twice on one port";
    } catch (const WebBoardError& error) {
        EXPECT_NE(std::string(error.what()).find(std::to_string(first.port())), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace zandrel
