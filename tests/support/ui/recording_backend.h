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

#include "ui/core/control.h"
#include "ui/terminal/headless_backend.h"

class RecordingBackend : public HeadlessBackend {
  public:
    // Every frame presented, as 25 lines of text.
    std::vector<std::string> frames;
    // Asked for a step whenever none is queued; false: nothing more to do.
    std::function<bool()> whenIdle;

    void then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    // A click in the middle of a control as it was last painted.
    void click(const Control& control);

    // No step and no event left.
    bool scriptDone() const { return steps_.empty() && scriptEmpty(); }

    bool everShowed(const std::string& text) const;
    // The first frame at or after `from` that shows the text, -1 when none.
    int firstFrameWith(const std::string& text, int from = 0) const;
    // The last frame that showed the text, "" when none.
    std::string lastWith(const std::string& text) const;

    std::optional<Event> nextEvent(int timeoutMs) override;
    void present(const CellBuffer& frame) override;

  private:
    std::deque<std::function<void()>> steps_;
};
