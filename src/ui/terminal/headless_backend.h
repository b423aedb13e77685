#pragma once
// The backend of tests: a script of events in, the last frame out.
#include <deque>
#include <stdexcept>
#include <string>

#include "ui/terminal/backend.h"

namespace zandrel {

// Thrown when a loop waits for input after the script has run out, so that
// an unexpected window fails the test instead of hanging it. The window
// system lets it through its error boundary.
class ScriptExhausted : public InputClosed {
  public:
    ScriptExhausted() : InputClosed("the input script ran out while a window waited for input") {}
};

class HeadlessBackend : public Backend {
  public:
    void pushKey(int key, bool alt = false);
    // Each byte as a key.
    void pushText(const std::string& text);
    // A mouse down and up at the cell.
    void pushClick(int row, int col);
    // Two clicks on the cell; with a clock standing still they are a double
    // click.
    void pushDoubleClick(int row, int col);
    void push(const Event& event);
    // Script keys the user types while the program is busy (a draft streaming
    // by): they are marked as typed ahead, and dropped as such when a window
    // that asks something is shown. Unmarked script events stand for input
    // given when the program asks for it, and are never dropped.
    void pushTypedAheadKey(int key, bool alt = false);
    bool scriptEmpty() const { return script_.empty(); }
    std::size_t pending() const { return script_.size(); }

    void present(const CellBuffer& frame) override;
    // Throws ScriptExhausted when the script is empty, whatever the timeout.
    std::optional<Event> nextEvent(int timeoutMs) override;
    // The next scripted event, or nullopt when the script is empty: never
    // throws, as nobody waits.
    std::optional<Event> pollEvent() override;
    // Drops the typed-ahead events at the front of the script.
    void discardTypedAhead() override;
    int colorCount() const override { return 16; }
    // The terminal's size as the program asks for it: 80 x 25 unless set.
    ScreenSize size() const override { return size_; }
    void setSize(ScreenSize size) { size_ = size; }

    const CellBuffer& frame() const { return frame_; }
    int presentCount() const { return presents_; }
    // The last frame's rows (25 on the classic screen) joined by '\n'.
    std::string screenText() const;
    std::string row(int r) const { return frame_.rowText(r); }

  private:
    std::deque<Event> script_;
    CellBuffer frame_;
    int presents_ = 0;
    ScreenSize size_;
};

// Time that moves only when told (or when slept through).
class ManualClock : public Clock {
  public:
    long long nowMs() override { return now_ += readStep_; }
    void sleepMs(int ms) override { now_ += ms; }
    void advance(int ms) { now_ += ms; }
    // Each reading finds the clock `ms` on: the time the work between two
    // readings takes.
    void advanceOnEveryRead(int ms) { readStep_ = ms; }

  private:
    long long now_ = 0;
    int readStep_ = 0;
};

}  // namespace zandrel
