/*
 * Passes painting and input to hooks that may be unset; key and mouse button hooks go through the
 * host's runHandler, while the paint and wheel hooks are called directly.
 */
#include "ui/controls/paint_box.h"

#include "ui/base/canvas.h"

namespace zandrel {

void PaintBox::paint(Canvas& canvas, const Rect& where, bool focused) {
    canvas.fill(where, ' ', foreColor(), backColor());
    if (onPaint) onPaint(canvas, where, focused);
}

bool PaintBox::handleKey(const Event& key) {
    if (!onKey) return false;
    bool used = false;
    // The hook's answer comes back through the captured reference, so it counts only if the
    // handler has run by the time runHandler returns.
    host().runHandler([&] { used = onKey(key); });
    return used;
}

void PaintBox::handleMouseDown(int row, int col, bool doubleClick) {
    if (onMouseDown) host().runHandler([&] { onMouseDown(row, col, doubleClick); });
}

void PaintBox::handleMouseDrag(int row, int col) {
    if (onMouseDrag) host().runHandler([&] { onMouseDrag(row, col); });
}

bool PaintBox::handleWheelAt(int row, int col, int notches) {
    return onWheel && onWheel(row, col, notches);
}

}  // namespace zandrel
