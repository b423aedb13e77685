#include "ui/controls/paint_box.h"

#include "ui/core/canvas.h"
#include "ui/core/form.h"

namespace zandrel {

void PaintBox::paint(Canvas& canvas, const Rect& where, bool focused) {
    canvas.fill(where, ' ', foreColor(), backColor());
    if (onPaint) onPaint(canvas, where, focused);
}

bool PaintBox::handleKey(const Event& key) {
    if (!onKey) return false;
    bool used = false;
    form().runHandler([&] { used = onKey(key); });
    return used;
}

void PaintBox::handleMouseDown(int row, int col, bool doubleClick) {
    if (onMouseDown) form().runHandler([&] { onMouseDown(row, col, doubleClick); });
}

void PaintBox::handleMouseDrag(int row, int col) {
    if (onMouseDrag) form().runHandler([&] { onMouseDrag(row, col); });
}

bool PaintBox::handleWheelAt(int row, int col, int notches) {
    return onWheel && onWheel(row, col, notches);
}

}  // namespace zandrel
