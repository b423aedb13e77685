#pragma once
// A raw reader of a web board's /events over a socket of its own, for tests:
// the server-sent events as they arrive, each with the moment it was read
// (the wall clock, to set beside a file's modification time or a browser's
// Date.now()).
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zandrel {

class WebEventStream {
  public:
    struct Event {
        std::string name;
        std::string data;  // the JSON, one line
        std::chrono::system_clock::time_point arrived;
    };

    // GET /events of 127.0.0.1:port. Throws std::runtime_error when no
    // connection is made.
    explicit WebEventStream(int port);
    ~WebEventStream();
    WebEventStream(const WebEventStream&) = delete;
    WebEventStream& operator=(const WebEventStream&) = delete;

    // Reads until the body so far holds `text`, or the time is up.
    bool waitFor(const std::string& text, std::chrono::milliseconds wait);
    // Reads until an event from the `from`th on satisfies `wanted` (its
    // index is returned), or the time is up.
    std::optional<std::size_t> waitForEvent(const std::function<bool(const Event&)>& wanted,
                                            std::chrono::milliseconds wait, std::size_t from = 0);
    const std::vector<Event>& events() const { return events_; }

  private:
    // One read of what has come, up to `wait`; false at the stream's end.
    bool readSome(std::chrono::milliseconds wait);
    void parse();

    int fd_ = -1;
    std::string raw_;   // as read: the headers, then the chunks
    std::string body_;  // the chunks put together
    bool headersDone_ = false;
    std::size_t parsed_ = 0;  // of body_, in whole events
    std::vector<Event> events_;
};

}  // namespace zandrel
