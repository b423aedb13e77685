#include "ui/controls/h_scroll_bar.h"

#include <algorithm>

#include "ui/core/canvas.h"

HScrollBar::HScrollBar(Form& form, const ControlLayout& layout)
    : Control(form, layout),
      min_(layout.min),
      max_(layout.max),
      value_(layout.value),
      small_(layout.smallChange),
      large_(layout.largeChange) {
    value_ = clampValue(value_);
}

int HScrollBar::clampValue(int v) const {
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
    setValue(value_);
}

void HScrollBar::setMax(int v) {
    max_ = v;
    setValue(value_);
}

void HScrollBar::step(int delta) {
    // Long arithmetic: a step from near INT_MAX must clamp, not wrap.
    const long long target = static_cast<long long>(value_) + (min_ <= max_ ? delta : -delta);
    const long long lo = std::min(min_, max_);
    const long long hi = std::max(min_, max_);
    setValue(static_cast<int>(std::clamp(target, lo, hi)));
}

int HScrollBar::thumbColumn(const Rect& where) const {
    const int track = where.width - 2;
    if (track <= 0) return -1;
    const long long span = static_cast<long long>(max_) - min_;
    if (span == 0) return where.left + 1;
    const long long pos = (static_cast<long long>(value_) - min_) * (track - 1) / span;
    return where.left + 1 + static_cast<int>(std::clamp<long long>(pos, 0, track - 1));
}

void HScrollBar::paint(Canvas& canvas, const Rect& where, bool focused) {
    const int fore = usable() ? foreColor() : 8;
    const int back = backColor();
    const int row = where.top + (where.height - 1) / 2;
    canvas.fill(where, ' ', fore, back);
    for (int c = where.left + 1; c < where.right() - 1; ++c)
        canvas.set(row, c, Glyph::Track, fore, back);
    // Arrows in reverse; the focused bar shows its arrows and thumb in the
    // focus colours.
    const ColorPair arrows = focused ? focusColors(back) : ColorPair{back, fore};
    canvas.set(row, where.left, Glyph::ArrowLeft, arrows.fore, arrows.back);
    if (where.width > 1)
        canvas.set(row, where.right() - 1, Glyph::ArrowRight, arrows.fore, arrows.back);
    const int thumb = thumbColumn(where);
    if (thumb >= 0)
        canvas.set(row, thumb, Glyph::Thumb, focused ? focusColors(back).back : fore, back);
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
    const Rect& where = screenRect();
    if (col == where.left) {
        step(-small_);
    } else if (col == where.right() - 1) {
        step(small_);
    } else {
        const int thumb = thumbColumn(where);
        if (col < thumb)
            step(-large_);
        else if (col > thumb)
            step(large_);
    }
}
