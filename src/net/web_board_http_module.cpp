#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "net/web_board_module.h"
#include "net/web_board_page.h"
#include "net/web_board_server.h"

namespace zandrel {

namespace {

// Serves at most `size` connections at once. The accept loop hands each
// connection here; while every worker is busy it waits, so no further
// connection is taken from the kernel's queue (whose backlog is small) until
// one ends: the bound holds by construction, not by a count checked later.
class BoundedPool : public httplib::TaskQueue {
  public:
    explicit BoundedPool(int size) : size_(static_cast<std::size_t>(size)) {
        for (std::size_t i = 0; i < size_; ++i) workers_.emplace_back([this] { work(); });
    }
    ~BoundedPool() override { shutdown(); }

    void enqueue(std::function<void()> fn) override {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return stopping_ || busy_ + jobs_.size() < size_; });
        if (stopping_) return;
        jobs_.push_back(std::move(fn));
        ready_.notify_one();
    }
    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            if (joined_) return;
            stopping_ = true;
        }
        ready_.notify_all();
        room_.notify_all();
        for (std::thread& t : workers_) t.join();
        std::lock_guard lock(mutex_);
        joined_ = true;
    }
    // Wakes an accept loop waiting for room, before the server stops.
    void release() {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        room_.notify_all();
    }

  private:
    void work() {
        while (true) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                ++busy_;
            }
            job();
            {
                std::lock_guard lock(mutex_);
                --busy_;
            }
            room_.notify_one();
        }
    }

    const std::size_t size_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable room_;
    std::deque<std::function<void()>> jobs_;
    std::size_t busy_ = 0;
    bool stopping_ = false;
    bool joined_ = false;
    std::vector<std::thread> workers_;
};

// One event in the stream's wire form. JSON of one line holds no line end;
// should one ever come, each line is a data line of its own, so nothing in
// it can end the event early or start another.
std::string wireEvent(const WebEvent& event) {
    std::string text = "event: " + event.name + "\n";
    std::size_t from = 0;
    while (true) {
        const std::size_t end = event.json.find_first_of("\r\n", from);
        text += "data: " + event.json.substr(from, end - from) + "\n";
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return text + "\n";
}

void secure(httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Referrer-Policy", "no-referrer");
    res.set_header("X-Frame-Options", "DENY");
    res.set_header("Content-Security-Policy",
                   "default-src 'none'; script-src 'self'; style-src 'unsafe-inline'; "
                   "connect-src 'self'; img-src 'none'; base-uri 'none'; form-action 'none'; "
                   "frame-ancestors 'none'");
}

class WebServer {
  public:
    explicit WebServer(WebBoardLimits limits) : limits_(limits) {}

    struct Stream {
        std::deque<std::string> pending;
        std::size_t bytes = 0;
        bool dropped = false;
    };

    WebBoardLimits limits_;
    httplib::Server server_;
    std::atomic<BoundedPool*> pool_{nullptr};  // made by the server as it starts listening
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string picks_ = "{}";
    std::string board_ = "{}";
    // Events published since the board, ahead of the board they lead to: a
    // stream opened now has them after the board.
    std::string sinceBoard_;
    std::list<std::shared_ptr<Stream>> streams_;
    bool stopping_ = false;

    void queue(Stream& stream, std::string text) {
        if (stream.dropped) return;
        if (stream.bytes + text.size() > limits_.streamBacklog) {
            // Too far behind: the stream ends, the draft goes on.
            stream.dropped = true;
            stream.pending.clear();
            stream.bytes = 0;
            return;
        }
        stream.bytes += text.size();
        stream.pending.push_back(std::move(text));
    }

    void routes() {
        server_.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
            secure(res);
            if (req.method != "GET") {
                res.status = 405;
                res.set_header("Allow", "GET");
                res.set_content("Only GET is served here.\n", "text/plain; charset=utf-8");
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
        server_.set_error_handler([](const httplib::Request&, httplib::Response& res) {
            secure(res);
            if (res.status == 404)
                res.set_content("Not found.\n", "text/plain; charset=utf-8");
            else if (res.body.empty())
                res.set_content("Refused.\n", "text/plain; charset=utf-8");
        });
        server_.Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(webBoardPage(), "text/html; charset=utf-8");
        });
        server_.Get("/board.js", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(webBoardScript(), "text/javascript; charset=utf-8");
        });
        server_.Get("/picks.json", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            res.set_content(picks_, "application/json; charset=utf-8");
        });
        server_.Get("/events", [this](const httplib::Request&, httplib::Response& res) {
            auto stream = std::make_shared<Stream>();
            {
                std::lock_guard lock(mutex_);
                // The board as it stands first, under the lock that publishes:
                // no event is missed between it and the next.
                // However large the board (a league of many teams), it does
                // not count against the backlog: only what falls behind it does.
                stream->pending.push_back("retry: 1000\n\n" + wireEvent({"board", board_}) +
                                          sinceBoard_);
                streams_.push_back(stream);
            }
            const auto until = std::chrono::steady_clock::now() + limits_.streamTime;
            res.set_header("X-Accel-Buffering", "no");
            res.set_chunked_content_provider(
                "text/event-stream",
                [this, stream, until](std::size_t, httplib::DataSink& sink) {
                    std::string text;
                    {
                        std::unique_lock lock(mutex_);
                        const auto wake =
                            std::min(until, std::chrono::steady_clock::now() + limits_.heartbeat);
                        changed_.wait_until(lock, wake, [&] {
                            return stopping_ || stream->dropped || !stream->pending.empty();
                        });
                        if (stopping_ || stream->dropped) return false;
                        for (std::string& part : stream->pending) text += part;
                        stream->pending.clear();
                        stream->bytes = 0;
                    }
                    if (text.empty()) {
                        if (std::chrono::steady_clock::now() >= until) {
                            sink.done();
                            return true;
                        }
                        text = ": still here\n\n";
                    }
                    return sink.write(text.data(), text.size());
                },
                [this, stream](bool) {
                    std::lock_guard lock(mutex_);
                    streams_.remove(stream);
                });
        });
    }
};

WebServer* make(const WebBoardLimits& limits) {
    auto server = std::make_unique<WebServer>(limits);
    WebServer& s = *server;
    const auto seconds = std::chrono::duration_cast<std::chrono::microseconds>(limits.ioTime);
    s.server_.set_read_timeout(seconds.count() / 1000000, seconds.count() % 1000000);
    s.server_.set_write_timeout(seconds.count() / 1000000, seconds.count() % 1000000);
    s.server_.set_keep_alive_timeout(std::max<time_t>(1, seconds.count() / 1000000));
    s.server_.set_keep_alive_max_count(20);
    // The address is reused after a restart (SO_REUSEADDR), but never shared
    // with another listener (the library's SO_REUSEPORT is left out): a
    // second board on the same port is refused, not given half the browsers.
    s.server_.set_socket_options([](int sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    s.server_.set_payload_max_length(4096);  // no request has a body worth reading
    s.server_.new_task_queue = [&s] {
        auto* pool = new BoundedPool(s.limits_.connections);
        s.pool_ = pool;
        return pool;
    };
    s.routes();
    return server.release();
}

void stop(WebServer& s) {
    {
        std::lock_guard lock(s.mutex_);
        s.stopping_ = true;
    }
    s.changed_.notify_all();
    // The pool lives as long as the accept loop, which ends in the join.
    if (!s.thread_.joinable()) return;
    if (BoundedPool* pool = s.pool_.load()) pool->release();
    s.server_.stop();
    s.thread_.join();
    s.pool_ = nullptr;
}

int listen(WebServer& s, const std::string& address, int port, int* error) {
    if (port == 0) {
        s.port_ = s.server_.bind_to_any_port(address);
        if (s.port_ <= 0) {
            *error = errno;
            return -1;
        }
    } else {
        if (!s.server_.bind_to_port(address, port)) {
            *error = errno;
            return -1;
        }
        s.port_ = port;
    }
    s.thread_ = std::thread([&s] { s.server_.listen_after_bind(); });
    // Serving once the accept loop runs, so the address printed answers.
    while (!s.server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return s.port_;
}

void publish(WebServer& s, std::string& picks, std::string& board,
             const std::vector<WebEvent>& events) {
    {
        std::lock_guard lock(s.mutex_);
        s.picks_ = std::move(picks);
        s.board_ = std::move(board);
        s.sinceBoard_.clear();
        for (const WebEvent& event : events) {
            const std::string text = wireEvent(event);
            for (const auto& stream : s.streams_) s.queue(*stream, text);
        }
    }
    s.changed_.notify_all();
}

void publishEvents(WebServer& s, const std::vector<WebEvent>& events) {
    {
        std::lock_guard lock(s.mutex_);
        for (const WebEvent& event : events) {
            const std::string text = wireEvent(event);
            for (const auto& stream : s.streams_) s.queue(*stream, text);
            s.sinceBoard_ += text;
        }
    }
    s.changed_.notify_all();
}

int streamCount(const WebServer& s) {
    std::lock_guard lock(s.mutex_);
    return static_cast<int>(s.streams_.size());
}

WebServer& of(void* server) { return *static_cast<WebServer*>(server); }

// Nothing thrown leaves the module: a failure to make or to publish is
// told by what the table's functions return, or ends the server's work.
const WebBoardModule kModule = {
    [](const WebBoardLimits& limits) -> void* {
        try {
            return make(limits);
        } catch (...) {
            return nullptr;
        }
    },
    [](void* server) {
        WebServer* s = static_cast<WebServer*>(server);
        try {
            stop(*s);
        } catch (...) {
        }
        delete s;
    },
    [](void* server, const std::string& address, int port, int* error) {
        try {
            return listen(of(server), address, port, error);
        } catch (...) {
            *error = EINVAL;
            return -1;
        }
    },
    [](void* server, std::string* picks, std::string* board, const std::vector<WebEvent>& events) {
        try {
            publish(of(server), *picks, *board, events);
        } catch (...) {
        }
    },
    [](void* server, const std::vector<WebEvent>& events) {
        try {
            publishEvents(of(server), events);
        } catch (...) {
        }
    },
    [](const void* server) { return streamCount(*static_cast<const WebServer*>(server)); },
    [](void* server) {
        try {
            stop(of(server));
        } catch (...) {
        }
    },
};

}  // namespace

}  // namespace zandrel

extern "C" const zandrel::WebBoardModule* zandrelWebBoardModule() { return &zandrel::kModule; }
