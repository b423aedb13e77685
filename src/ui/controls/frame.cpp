/*
 * Draws a bordered box with its caption on the top border row, or a bare vertical line when it is
 * one column wide, and gives the rectangle its children are placed in.
 */
#include "ui/controls/frame.h"

#include "ui/base/canvas.h"

namespace zandrel {

Rect Frame::interior(const Rect& where) const {
    // A line has no inside, so its children get an empty rectangle.
    if (where.width <= 1) return {where.top, where.left, 0, 0};
    return where.inner();
}

void Frame::paint(Canvas& canvas, const Rect& where, bool) {
    const Color fore = foreColor();
    const Color back = backColor();
    if (where.width <= 1) {
        for (int r = where.top; r < where.bottom(); ++r)
            canvas.set(r, where.left, Glyph::VLine, fore, back);
        return;
    }
    canvas.fill(where, ' ', fore, back);
    canvas.box(where, ControlBorder::Single, fore, back);
    if (where.width > 2 && !shownCaption().empty())
        canvas.clipped({where.top, where.left + 1, 1, where.width - 2})
            .caption(where.top, where.left + 1, parsedCaption(), fore, back);
}

}  // namespace zandrel
