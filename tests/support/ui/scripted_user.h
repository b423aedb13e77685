#pragma once
// A user at the headless screen who acts step by step: each step runs when
// the window system waits for input and the events of the steps before it
// are used up, so it sees the screen as it stands, checks it and pushes what
// it does next. When no step is left the backend throws ScriptExhausted, as
// any headless script does.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/core/control.h"
#include "ui/terminal/headless_backend.h"

class ScriptedUser : public HeadlessBackend {
  public:
    void then(std::function<void()> step) { steps_.push_back(std::move(step)); }
    // Asked for a step whenever none is queued; false: nothing more to do.
    std::function<bool()> whenIdle;
    // Every frame presented, as 25 lines of text.
    std::vector<std::string> frames;

    std::optional<Event> nextEvent(int timeoutMs) override {
        while (scriptEmpty()) {
            if (!steps_.empty()) {
                auto step = std::move(steps_.front());
                steps_.pop_front();
                step();
            } else if (!whenIdle || !whenIdle()) {
                break;
            }
        }
        return HeadlessBackend::nextEvent(timeoutMs);
    }
    void present(const CellBuffer& frame) override {
        HeadlessBackend::present(frame);
        frames.push_back(screenText());
    }

    // A click in the middle of a control as it was last painted.
    void click(const Control& control) {
        const Rect& at = control.screenRect();
        pushClick(at.top + at.height / 2, at.left + at.width / 2);
    }

  private:
    std::deque<std::function<void()>> steps_;
};
