/*
 * Plays a queue of scripted events to its reader and keeps the last frame presented. Pushes append
 * at the back and reads take from the front, so events arrive in scripted order.
 */
#include "ui/terminal/headless_backend.h"

namespace zandrel {

void HeadlessBackend::pushKey(int key, bool alt) { script_.push_back(Event::keyPress(key, alt)); }

void HeadlessBackend::pushText(const std::string& text) {
    // Unsigned, so that byte 0xE9 becomes key 233 rather than -23 where char is signed.
    for (unsigned char c : text) pushKey(c);
}

void HeadlessBackend::pushClick(int row, int col) {
    script_.push_back(Event::mouseDown(row, col));
    script_.push_back(Event::mouseUp(row, col));
}

void HeadlessBackend::pushDoubleClick(int row, int col) {
    pushClick(row, col);
    pushClick(row, col);
}

void HeadlessBackend::push(const Event& event) { script_.push_back(event); }

void HeadlessBackend::pushTypedAheadKey(int key, bool alt) {
    Event e = Event::keyPress(key, alt);
    e.typedAhead = true;
    script_.push_back(e);
}

// Stops at the first unmarked event: marked, click, marked leaves click, marked.
void HeadlessBackend::discardTypedAhead() {
    while (!script_.empty() && script_.front().typedAhead) script_.pop_front();
}

void HeadlessBackend::present(const CellBuffer& frame) {
    frame_ = frame;
    ++presents_;
}

std::optional<Event> HeadlessBackend::nextEvent(int) {
    if (script_.empty()) throw ScriptExhausted();
    Event e = script_.front();
    script_.pop_front();
    return e;
}

std::optional<Event> HeadlessBackend::pollEvent() {
    // Tested first because nextEvent throws on an empty script.
    if (script_.empty()) return std::nullopt;
    return nextEvent(0);
}

std::string HeadlessBackend::screenText() const {
    std::string s;
    for (int r = 0; r < frame_.rows(); ++r) {
        // Separates rows only, so the text has no trailing newline.
        if (r > 0) s += '\n';
        s += frame_.rowText(r);
    }
    return s;
}

}  // namespace zandrel
