#pragma once
// The two ends of zandrel play's standard streams, so that several answers
// already typed (or piped) share one flush of the journal and yet nothing an
// answer does is shown before the answer is on disk.
//
// LineInput reads a descriptor and says whether a whole line is already
// waiting, so reading it now cannot wait. ShownOutput holds what the draft
// writes: it passes it on (first calling beforeShown, which puts the journal
// on disk) when it is flushed while no line is waiting, when its buffer
// fills, and by showHeld. So a prompt is always out before a read that could
// wait, and the bytes are the bytes written, in order, only later in time.
#include <exception>
#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace zandrel {

class LineInput : public std::streambuf {
  public:
    explicit LineInput(int fd) : fd_(fd), buffer_(kBlock) { setg(nullptr, nullptr, nullptr); }
    // Whether a whole line is read and not yet taken, after taking in what
    // the descriptor has ready without waiting.
    bool lineWaiting();

  protected:
    int_type underflow() override;

  private:
    static constexpr std::size_t kBlock = 65536;
    // Reads once more into the buffer, after what is not yet taken; false
    // at the end or on an error.
    bool readMore();

    int fd_;
    std::vector<char> buffer_;
    bool ended_ = false;
};

class ShownOutput : public std::streambuf {
  public:
    // holdWhile: whether more input is waiting (a flush may then wait);
    // beforeShown: called before any byte goes on, may throw: what it
    // throws is kept (error()) and nothing more is shown.
    ShownOutput(std::ostream& target, std::function<bool()> holdWhile);
    ~ShownOutput() override;
    ShownOutput(const ShownOutput&) = delete;
    ShownOutput& operator=(const ShownOutput&) = delete;

    void beforeShown(std::function<void()> call) { beforeShown_ = std::move(call); }
    // Passes on everything held, whatever is waiting; false when it could
    // not be (the journal not flushed, or the target failed).
    bool showHeld();
    // What beforeShown threw, if it ever did.
    std::exception_ptr error() const { return error_; }

  protected:
    int_type overflow(int_type c) override;
    int sync() override;
    std::streamsize xsputn(const char* data, std::streamsize n) override;

  private:
    static constexpr std::size_t kHeld = 65536;

    std::ostream& target_;
    std::function<bool()> holdWhile_;
    std::function<void()> beforeShown_;
    std::vector<char> buffer_;
    std::exception_ptr error_;
};

}  // namespace zandrel
