#pragma once
// Where frames go and events come from: the real terminal or, in tests, a
// script. Double clicks are not the backend's business: the platform derives
// them from mouse downs and its own clock.
#include <optional>
#include <stdexcept>
#include <string>

#include "ui/base/cell_buffer.h"
#include "ui/base/event.h"

namespace zandrel {

// Thrown by nextEvent when no input can ever come again: the terminal hung
// up, or a test's script ran out. It passes through the error boundary of
// event handlers and ends the program.
class InputClosed : public std::runtime_error {
  public:
    explicit InputClosed(const std::string& why) : std::runtime_error(why) {}
};

struct ScreenSize {
    int rows = kScreenRows;
    int cols = kScreenCols;
};

class Backend {
  public:
    virtual ~Backend() = default;
    // Shows the frame. A terminal larger than 80 x 25 shows it centred; one
    // smaller shows a notice asking for at least 80 x 25 instead.
    virtual void present(const CellBuffer& frame) = 0;
    // The next event, waiting at most timeoutMs (< 0: wait without limit).
    // Returns nullopt on a time-out.
    virtual std::optional<Event> nextEvent(int timeoutMs) = 0;
    // An event that is already there, without waiting; nullopt when none is.
    virtual std::optional<Event> pollEvent() { return nextEvent(0); }
    // Throws away what the user typed before now and nobody has read yet.
    virtual void discardTypedAhead() {}
    // Makes a nextEvent that waits, or the next one, return nullopt at once:
    // work on another thread says it is done. Safe from any thread.
    virtual void wake() {}
    virtual int colorCount() const = 0;
    virtual ScreenSize size() const = 0;
};

// Milliseconds from an arbitrary start; tests inject their own.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual long long nowMs() = 0;
    virtual void sleepMs(int ms) = 0;
};

}  // namespace zandrel
