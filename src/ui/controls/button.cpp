#include "ui/controls/button.h"

#include "ui/base/canvas.h"

namespace zandrel {

void Button::paint(Canvas& canvas, const Rect& where, bool focused) {
    const Color fore = usable() ? foreColor() : Color::DarkGray;
    const Color back = backColor();
    canvas.fill(where, ' ', fore, back);
    int row = where.top;
    Rect text = where;
    if (where.height >= 3 && where.width >= 3) {
        // The focused button stands out twice over: a double border and its
        // caption in reverse.
        canvas.box(where, focused ? ControlBorder::Double : ControlBorder::Single, fore, back);
        text = where.inner();
        row = where.top + where.height / 2;
    }
    const AccessCaption& cap = parsedCaption();
    const int length = static_cast<int>(cap.shown.size());
    const int col = length >= text.width ? text.left : text.left + (text.width - length) / 2;
    Canvas inside = canvas.clipped(text);
    if (focused) {
        inside.fill({row, col - 1, 1, length + 2}, ' ', back, fore);
        // The access letter stays marked: in a message box the focused
        // button is the first one, whose letter would otherwise never show.
        inside.caption(row, col, cap, back, fore, text.width);
    } else {
        inside.caption(row, col, cap, fore, back, text.width);
    }
}

bool Button::handleKey(const Event& key) {
    if (key.alt) return false;
    if (key.key == Key::Enter || key.key == ' ') {
        press();
        return true;
    }
    return false;
}

void Button::handleMouseDown(int, int, bool) {
    // The second press of a double click is one more click: buttons know no
    // DblClick.
    press();
}

}  // namespace zandrel
