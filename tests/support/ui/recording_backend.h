#pragma once
// The headless backend of screen tests. It keeps the text of every frame
// presented, so a window that came and went can still be found. Besides the
// events pushed at the start, a test can queue steps: each runs when the
// window system waits for input and the events before it are used up, so it
// sees the screen as it stands and pushes what is done next. When nothing is
// left the backend throws ScriptExhausted, as any headless script does.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/base/control.h"
#include "ui/terminal/headless_backend.h"

namespace zandrel {

class RecordingBackend : public HeadlessBackend {
  public:
    RecordingBackend() = default;
    // With a clock, keys and clicks can be scripted as a user's, a pause
    // apart (see pauseThenKey).
    explicit RecordingBackend(ManualClock& clock, int pauseMs = 1000)
        : clock_(&clock), pauseMs_(pauseMs) {}

    // Every frame presented, as 25 lines of text.
    std::vector<std::string> frames;
    // Runs after each frame is kept, to read the windows as they were shown.
    std::function<void()> onPresent;
    // Asked for a step whenever none is queued; false: nothing more to do.
    std::function<bool()> whenIdle;

    void then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    // Steps that move the clock on by the pause, then push a key, each byte
    // of a text, a click or a double click. So two clicks scripted on one
    // cell are two clicks, not a double click.
    void pauseThenKey(int key, bool alt = false);
    void pauseThenText(const std::string& text);
    void pauseThenClick(int row, int col);
    void pauseThenDoubleClick(int row, int col);
    // A click in the middle of a control as it was last painted.
    void click(const Control& control);

    // No step and no event left.
    bool scriptDone() const { return steps_.empty() && scriptEmpty(); }
    // Key presses and mouse downs handed to the window system so far.
    int actionsTaken() const { return actionsTaken_; }

    bool everShowed(const std::string& text) const;
    // The first frame at or after `from` that shows the text, -1 when none.
    int firstFrameWith(const std::string& text, int from = 0) const;
    // The last frame that showed the text, "" when none.
    std::string lastWith(const std::string& text) const;

    std::optional<Event> nextEvent(int timeoutMs) override;
    void present(const CellBuffer& frame) override;

  private:
    void pauseThen(std::function<void()> push);

    ManualClock* clock_ = nullptr;
    int pauseMs_ = 0;
    std::deque<std::function<void()>> steps_;
    int actionsTaken_ = 0;
};

}  // namespace zandrel
