/*
 * Feeds a headless screen from a queue of steps and keeps the text of what it showed. A call for
 * the next event runs steps until there is input, then leaves the rest to the base class. Pauses
 * are steps too, which move the manual clock on before they push. Presented frames collect in one
 * list that the searches read.
 */
#include "support/ui/recording_backend.h"

#include <stdexcept>

namespace zandrel {

void RecordingBackend::pauseThen(std::function<void()> push) {
    // Checked while the step is queued, not when it runs, so the throw comes from the test's own
    // call.
    if (!clock_) throw std::logic_error("RecordingBackend: a pause needs the clock");
    then([this, push = std::move(push)] {
        clock_->advance(pauseMs_);
        push();
    });
}

void RecordingBackend::pauseThenKey(int key, bool alt) {
    pauseThen([this, key, alt] { pushKey(key, alt); });
}

void RecordingBackend::pauseThenText(const std::string& text) {
    // Unsigned, so that byte 0x81 becomes key 129 and not a negative number.
    for (unsigned char c : text) pauseThenKey(c);
}

void RecordingBackend::pauseThenClick(int row, int col) {
    pauseThen([this, row, col] { pushClick(row, col); });
}

void RecordingBackend::pauseThenDoubleClick(int row, int col) {
    pauseThen([this, row, col] { pushDoubleClick(row, col); });
}

void RecordingBackend::click(const Control& control) {
    const Rect& at = control.screenRect();
    // Whole-number halves: top 5 with height 1 gives row 5, left 20 with width 10 gives column 25.
    pushClick(at.top + at.height / 2, at.left + at.width / 2);
}

bool RecordingBackend::everShowed(const std::string& text) const {
    return firstFrameWith(text) >= 0;
}

int RecordingBackend::firstFrameWith(const std::string& text, int from) const {
    for (int i = from; i < static_cast<int>(frames.size()); ++i)
        if (frames[static_cast<std::size_t>(i)].find(text) != std::string::npos) return i;
    return -1;
}

std::string RecordingBackend::lastWith(const std::string& text) const {
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        if (it->find(text) != std::string::npos) return *it;
    return {};
}

std::optional<Event> RecordingBackend::nextEvent(int timeoutMs) {
    // A step may push nothing, so the script is looked at again after each one. whenIdle must
    // sooner or later bring an event or return false, or this loop does not end.
    while (scriptEmpty()) {
        if (!steps_.empty()) {
            auto step = std::move(steps_.front());
            // Off the queue before it runs, as the step may itself call then().
            steps_.pop_front();
            step();
        } else if (!whenIdle || !whenIdle()) {
            break;
        }
    }
    std::optional<Event> event = HeadlessBackend::nextEvent(timeoutMs);
    if (event && (event->type == Event::Type::Key || event->type == Event::Type::MouseDown))
        ++actionsTaken_;
    return event;
}

void RecordingBackend::present(const CellBuffer& frame) {
    HeadlessBackend::present(frame);
    frames.push_back(screenText());
    if (onPresent) onPresent();
}

}  // namespace zandrel
