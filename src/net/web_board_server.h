#pragma once
// The web board's HTTP server: a read-only view of a draft for a browser on
// the room's big screen. It serves four paths and nothing else:
//   /            the page (its markup and style, embedded in the program)
//   /board.js    the page's script, embedded too
//   /picks.json  the picks so far, as the JSON export has them
//   /events      server-sent events: the board as it stands, then one event
//                per pick, undo, redo, trade, turn and clock change
// Only GET is answered (405 for any other method), every other path is 404,
// and nothing of the disk is ever served. What the draft tells the server is
// published here; each event stream has a queue of its own, so a browser
// that stops reading is dropped once it falls too far behind, and the draft
// that publishes never waits for a socket.
#include <chrono>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zandrel {

// The server could not listen where it was asked: why, in words for the user.
class WebBoardError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct WebBoardLimits {
    // Connections served at once; further ones wait in the kernel's queue
    // until one ends.
    int connections = 64;
    // Each read and write of a connection, and the wait for its next request.
    std::chrono::milliseconds ioTime{5000};
    // An event stream's whole life: then it ends and the page opens another
    // (which starts from the board as it stands), so no connection is held
    // for ever.
    std::chrono::milliseconds streamTime{std::chrono::hours(1)};
    // A comment sent on an idle stream, so that a browser gone away is
    // noticed (and its connection freed) within two of them.
    std::chrono::milliseconds heartbeat{std::chrono::seconds(5)};
    // What may wait for one stream before it is dropped.
    std::size_t streamBacklog = std::size_t(1) << 20;
};

// One server-sent event: its name (the JSON's "event") and its JSON, one line.
struct WebEvent {
    std::string name;
    std::string json;
};

class WebBoardServer {
  public:
    explicit WebBoardServer(WebBoardLimits limits = {});
    ~WebBoardServer();  // stops serving
    WebBoardServer(const WebBoardServer&) = delete;
    WebBoardServer& operator=(const WebBoardServer&) = delete;

    // Binds address:port (port 0: a free port) and serves from a thread of
    // its own. WebBoardError when it cannot.
    void listen(const std::string& address, int port);
    int port() const;
    // The draft as it stands (`picks`: the export's document; `board`: the
    // event a stream opens with) and the events that led there since the
    // last publish, all at once: a stream sees either none or all of them.
    void publish(std::string picks, std::string board, const std::vector<WebEvent>& events);
    // Events ahead of the board they lead to, which a publish then brings:
    // sent at once, and to a stream opened before that publish after the
    // board it opens with. So what a change costs to lay out for the page
    // opened later (the whole board) never holds up the change itself.
    void publishEvents(const std::vector<WebEvent>& events);
    // Streams open now (for the tests and the status line).
    int streamCount() const;
    void stop();

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// "[ADDR:]PORT" as given on the command line: 127.0.0.1 unless an address is
// named ("0.0.0.0:8080", "[::1]:8080", "localhost:8080"); std::invalid_argument
// with the reason for a port that is not 1..65535 (0 is any free port).
struct WebAddress {
    std::string host = "127.0.0.1";
    int port = 0;
};
WebAddress parseWebAddress(const std::string& text);
// The address to open in a browser: "http://127.0.0.1:8080/".
std::string webAddressUrl(const std::string& host, int port);

}  // namespace zandrel
