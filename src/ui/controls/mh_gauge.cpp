/*
 * Draws a value as a bar of solid cells, rounded down to whole cells, with a border only where
 * there is room.
 */
#include "ui/controls/mh_gauge.h"

#include <algorithm>

#include "ui/base/canvas.h"

namespace zandrel {

MhGauge::MhGauge(ControlHost& host, const ControlLayout& layout)
    : Control(host, layout), min_(layout.min), max_(layout.max), value_(layout.value) {}

// Computed in long long, as the difference of two ints may not fit an int. Both signs flip when
// max_ is below min_. Min 0, max 200, value 50 and 10 cells give 500 / 200, so 2.
int MhGauge::filledCells(int cells) const {
    long long span = static_cast<long long>(max_) - min_;
    long long done = static_cast<long long>(value_) - min_;
    if (span == 0 || cells <= 0) return 0;
    if (span < 0) {
        span = -span;
        done = -done;
    }
    done = std::clamp(done, 0LL, span);
    return static_cast<int>(done * cells / span);
}

void MhGauge::paint(Canvas& canvas, const Rect& where, bool) {
    const Color fore = foreColor();
    const Color back = backColor();
    canvas.fill(where, ' ', fore, back);
    Rect bar = where;
    if (where.height >= 3 && where.width >= 3) {
        canvas.box(where, ControlBorder::Single, fore, back);
        bar = where.inner();
    }
    const int filled = filledCells(bar.width);
    canvas.fill({bar.top, bar.left, bar.height, filled}, Glyph::Block, fore, back);
}

}  // namespace zandrel
