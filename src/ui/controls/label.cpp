/*
 * Paints a caption inside an optional border and passes Enter, Space and mouse presses on as
 * clicks. Text on a single row is drawn through the parsed caption, while text with line breaks or
 * in a taller label is cut into plain lines, each aligned on its own.
 */
#include "ui/controls/label.h"

#include "ui/base/canvas.h"
#include "ui/base/text_lines.h"

namespace zandrel {

Label::Label(ControlHost& host, const ControlLayout& layout)
    : Control(host, layout),
      border_(layout.border),
      align_(layout.align),
      autoSize_(layout.autoSize),
      wordWrap_(layout.wordWrap) {}

int Label::width() const {
    if (!autoSize_) return Control::width();
    // Counts the border's two columns: a caption of 5 characters is 5 wide, or 7 with a border.
    // The layout's width is then ignored.
    return static_cast<int>(shownCaption().size()) + (border_ == ControlBorder::None ? 0 : 2);
}

namespace {
// Expects text that fits, so paint checks the length first; centring 5 characters in 10 columns
// leaves 2 before and 3 after.
int alignedColumn(const Rect& area, int length, Align align) {
    switch (align) {
        case Align::Center:
            return area.left + (area.width - length) / 2;
        case Align::Right:
            return area.right() - length;
        case Align::Left:
            break;
    }
    return area.left;
}
}  // namespace

void Label::paint(Canvas& canvas, const Rect& where, bool focused) {
    Color fore = foreColor();
    Color back = backColor();
    if (focused) std::swap(fore, back);
    // Comes after the focus swap, so an unusable label has grey text either way.
    if (!usable()) fore = Color::DarkGray;
    canvas.fill(where, ' ', fore, back);
    Rect area = where;
    if (border_ != ControlBorder::None) {
        canvas.box(where, border_, fore, back);
        area = where.inner();
    }
    if (area.empty()) return;
    const std::string& text = shownCaption();
    const bool oneLine = text.find_first_of("\r\n") == std::string::npos;
    if (area.height == 1 && oneLine) {
        // Longer than the label: the start shows, even when centred.
        const int length = static_cast<int>(text.size());
        const int col = length > area.width ? area.left : alignedColumn(area, length, align_);
        canvas.clipped(area).caption(area.top, col, parsedCaption(), fore, back);
        return;
    }
    // A single row with line breaks is only split, so it shows the first line whole or cut at the
    // edge, without wrapping.
    const std::vector<std::string> lines =
        area.height == 1 ? splitLines(text) : wrapLines(text, area.width);
    Canvas inside = canvas.clipped(area);
    for (int i = 0; i < area.height && i < static_cast<int>(lines.size()); ++i) {
        const int length = static_cast<int>(lines[i].size());
        inside.text(area.top + i,
                    length > area.width ? area.left : alignedColumn(area, length, align_), lines[i],
                    fore, back);
    }
}

bool Label::handleKey(const Event& key) {
    // Unhandled keys return false, so the caller can use them elsewhere.
    if (key.alt || !clickable()) return false;
    if (key.key == Key::Enter || key.key == ' ') {
        fireClick();
        return true;
    }
    return false;
}

void Label::handleMouseDown(int, int, bool doubleClick) {
    // A double press fires DblClick alone, not Click as well.
    if (doubleClick)
        fireDblClick();
    else
        fireClick();
}

}  // namespace zandrel
