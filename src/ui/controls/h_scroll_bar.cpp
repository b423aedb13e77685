/*
 * Keeps a value between two bounds and lets keys, arrow and track presses and thumb drags change
 * it. All of them end in setValue, which clamps and fires Change only on a real difference.
 * Painting and mouse handling build the same track from the current value, so what is drawn and
 * what is hit agree.
 */
#include "ui/controls/h_scroll_bar.h"

#include <algorithm>

#include "ui/base/canvas.h"

namespace zandrel {

HScrollBar::HScrollBar(ControlHost& host, const ControlLayout& layout)
    : Control(host, layout),
      min_(layout.min),
      max_(layout.max),
      value_(layout.value),
      small_(layout.smallChange),
      large_(layout.largeChange) {
    // Assigned directly, so a starting value out of range is corrected without firing Change.
    value_ = clampValue(value_);
}

int HScrollBar::clampValue(int v) const {
    // std::clamp needs its lower bound first, and Min may be the larger.
    return std::clamp(v, std::min(min_, max_), std::max(min_, max_));
}

void HScrollBar::setValue(int v) {
    v = clampValue(v);
    if (v == value_) return;
    value_ = v;
    fireChange();
}

void HScrollBar::setMin(int v) {
    min_ = v;
    // Setting the value to itself clamps it to the new bound, and fires Change only if that moved
    // it.
    setValue(value_);
}

void HScrollBar::setMax(int v) {
    max_ = v;
    setValue(value_);
}

// With Min 100 and Max 0 the delta is negated, so a step of 10 from 50 gives 40, nearer Max.
void HScrollBar::step(int delta) {
    // Long arithmetic: a step from near INT_MAX must clamp, not wrap.
    const long long target = static_cast<long long>(value_) + (min_ <= max_ ? delta : -delta);
    const long long lo = std::min(min_, max_);
    const long long hi = std::max(min_, max_);
    setValue(static_cast<int>(std::clamp(target, lo, hi)));
}

int HScrollBar::barRow(const Rect& where) { return where.top + (where.height - 1) / 2; }

ScrollTrack HScrollBar::track(const Rect& where) const {
    // Position and range are both distances from Min, negative when Min is the larger; they are
    // widened first because the distance between two ints may not fit an int.
    return {ScrollTrack::Axis::Horizontal,
            barRow(where),
            where.left,
            where.width,
            static_cast<long long>(value_) - min_,
            static_cast<long long>(max_) - min_};
}

void HScrollBar::paint(Canvas& canvas, const Rect& where, bool focused) {
    const Color fore = usable() ? foreColor() : Color::DarkGray;
    const Color back = backColor();
    canvas.fill(where, ' ', fore, back);
    // The focused bar shows its arrows and thumb in the focus colours.
    ScrollColors look = scrollColors(fore, back);
    if (focused) {
        look.arrows = focusColors(back);
        look.thumb.fore = focusColors(back).back;
    }
    track(where).paint(canvas, look);
}

bool HScrollBar::handleKey(const Event& key) {
    if (key.alt) return false;
    switch (key.key) {
        case Key::Left:
            step(-small_);
            return true;
        case Key::Right:
            step(small_);
            return true;
        case Key::PageUp:
            step(-large_);
            return true;
        case Key::PageDown:
            step(large_);
            return true;
        case Key::Home:
            // Home goes to Min and End to Max, even when Min is the larger number.
            setValue(min_);
            return true;
        case Key::End:
            setValue(max_);
            return true;
        default:
            return false;
    }
}

void HScrollBar::handleMouseDown(int, int col, bool) {
    // A taller bar answers on every row as on the one it is drawn on.
    const Rect& where = screenRect();
    const ScrollPart part = track(where).partAt(barRow(where), col);
    thumbHeld_ = part == ScrollPart::Thumb;
    step(scrollDelta(part, small_, large_));
}

void HScrollBar::handleMouseDrag(int, int col) {
    // Only a drag that began on the thumb moves the value.
    if (!thumbHeld_) return;
    const Rect& where = screenRect();
    const long long along = track(where).positionAt(barRow(where), col);
    // The track's position is a distance from Min: with Min 20, position 30 gives 50.
    setValue(static_cast<int>(static_cast<long long>(min_) + along));
}

}  // namespace zandrel
