#pragma once
// One end of a room's connection, in lines, never blocking: what is to be
// sent waits in a bounded queue (a peer that stops reading never slows the
// other side: past kMaxBehind it is marked behind, for its owner to drop),
// and what comes in is cut into lines, a line longer than kMaxLine refused.
#include <cstddef>
#include <string>
#include <vector>

namespace zandrel {

class LineConnection {
  public:
    static constexpr std::size_t kMaxBehind = 1 << 20;  // bytes not yet sent
    static constexpr std::size_t kMaxLine = 64 << 10;   // bytes of one line in

    LineConnection() = default;
    // Takes the socket (made non-blocking here).
    explicit LineConnection(int fd);
    ~LineConnection();
    LineConnection(LineConnection&& other) noexcept;
    LineConnection& operator=(LineConnection&& other) noexcept;
    LineConnection(const LineConnection&) = delete;
    LineConnection& operator=(const LineConnection&) = delete;

    int fd() const { return fd_; }
    bool open() const { return fd_ >= 0; }
    void close();

    // Queues text and sends what the socket takes now. False once the
    // queue would pass kMaxBehind (nothing of this text is queued then) or
    // the peer is gone.
    bool send(const std::string& text);
    // Sends what waits, as much as the socket takes; false when the peer is
    // gone.
    bool flush();
    bool waiting() const { return sent_ < out_.size(); }
    std::size_t behind() const { return out_.size() - sent_; }
    // Whether text can be queued now (send would take it).
    bool fits(std::size_t bytes) const { return behind() + bytes <= kMaxBehind; }
    // The first line not wholly sent, without its line end; "" when nothing
    // waits.
    std::string firstUnsentLine() const;
    // Gives up what waits for `text` alone (a line end first when part of
    // a line was sent), and sends what the socket takes now.
    bool replaceQueue(const std::string& text);
    // Sends everything waiting, waiting up to timeoutMs for the socket.
    void drain(int timeoutMs);

    enum class Read { Open, Closed, TooLong };
    // Reads what has come and appends each whole line (without its line
    // end) to lines. Closed: the peer closed (its last unfinished line
    // dropped); TooLong: a line passed kMaxLine.
    Read receive(std::vector<std::string>& lines);

  private:
    int fd_ = -1;
    std::string out_;
    std::size_t sent_ = 0;
    std::string in_;
};

}  // namespace zandrel
