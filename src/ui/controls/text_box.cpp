/*
 * Edits, scrolls and paints multi-line text held as a vector of lines, with a caret and a scroll
 * offset that both count text rows and columns. Caret keys, clicks in the text and row scrolling
 * go through moveCaret, which keeps the caret inside the text and the view around the caret; the
 * horizontal bar sets its offset directly and leaves the caret behind. Typing goes through
 * editKey, which reports a change once lines and caret agree again. Indexing by caret row relies
 * on lines_ holding at least one line. Painting, paging and hit-testing share the geometry from
 * textArea, so they must change together.
 */
#include "ui/controls/text_box.h"

#include <algorithm>

#include "ui/base/canvas.h"
#include "ui/base/text_lines.h"

namespace zandrel {

namespace {
// Unlike the other bars, a text box's track pages towards the half of the
// bar that was clicked, wherever the thumb stands.
int trackDelta(ScrollPart part, int cell, int length, int page) {
    if (part == ScrollPart::LineBack || part == ScrollPart::LineForward)
        return scrollDelta(part, 1, page);
    // With a length of 11 the middle is 5: cells 0 to 4 page back, 5 to 10 page forward.
    return cell < length / 2 ? -page : page;
}
}  // namespace

TextBox::TextBox(ControlHost& host, const ControlLayout& layout)
    : Control(host, layout),
      border_(layout.border),
      hBar_(layout.hScrollBar),
      vBar_(layout.vScrollBar) {
    setText(std::string(layout.caption));
}

std::string TextBox::text() const {
    std::string s;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) s += '\r';
        s += lines_[i];
    }
    return s;
}

void TextBox::setText(std::string text) {
    std::vector<std::string> lines = splitLines(text);
    // Text that ends with a break (every line followed by CR) has no empty
    // last line to show.
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    // Compared before the move below empties the local copy. The caret, scroll offset and
    // selection are reset even when the text is the same; only the change event depends on the
    // difference.
    const bool changed = lines != lines_;
    lines_ = std::move(lines);
    caretRow_ = caretCol_ = scrollRow_ = scrollCol_ = 0;
    selected_ = false;
    if (changed) fireChange();
}

// The vertical bar costs one column and the horizontal bar one row, taken after the border. Pass
// screen coordinates to hit-test, or a rectangle at 0, 0 when only the size matters.
Rect TextBox::textArea(const Rect& where) const {
    Rect area = border_ == ControlBorder::None ? where : where.inner();
    if (vBar_) --area.width;
    if (hBar_) --area.height;
    return area;
}

int TextBox::pageRows() const {
    const Rect area = textArea({0, 0, height(), width()});
    // At least 1, so that a box too small for any text row still pages by a line and the scroll
    // arithmetic in moveCaret holds.
    return std::max(1, area.height);
}

int TextBox::pageCols() const {
    const Rect area = textArea({0, 0, height(), width()});
    return std::max(1, area.width);
}

// Takes any row and column and clamps them, so callers may pass -1 or a position past the end. The
// column may equal the line's length, the place where typing appends. The row is clamped first
// because the column limit is that of the new line.
void TextBox::moveCaret(int row, int col) {
    selected_ = false;
    caretRow_ = std::clamp(row, 0, static_cast<int>(lines_.size()) - 1);
    caretCol_ = std::clamp(col, 0, static_cast<int>(lines_[caretRow_].size()));
    if (caretRow_ < scrollRow_) scrollRow_ = caretRow_;
    // Scrolls just far enough: with 5 rows shown from row 0, a caret on row 7 gives 7 - 5 + 1 = 3,
    // so rows 3 to 7 show.
    if (caretRow_ >= scrollRow_ + pageRows()) scrollRow_ = caretRow_ - pageRows() + 1;
    if (caretCol_ < scrollCol_) scrollCol_ = caretCol_;
    if (caretCol_ >= scrollCol_ + pageCols()) scrollCol_ = caretCol_ - pageCols() + 1;
}

void TextBox::paint(Canvas& canvas, const Rect& where, bool focused) {
    const Color fore = usable() ? foreColor() : Color::DarkGray;
    const Color back = backColor();
    canvas.fill(where, ' ', fore, back);
    if (border_ != ControlBorder::None) canvas.box(where, border_, fore, back);
    const Rect area = textArea(where);
    // Clipping matters for the caret too, which the horizontal bar can leave outside the columns
    // shown.
    Canvas inside = canvas.clipped(area);
    for (int r = 0; r < area.height; ++r) {
        const int line = scrollRow_ + r;
        if (line >= static_cast<int>(lines_.size())) break;
        const std::string& s = lines_[line];
        const ColorPair look = focused && selected_ ? focusColors(back) : ColorPair{fore, back};
        // Lines that end left of the view have nothing to draw, and substr would throw for a start
        // beyond their end.
        if (scrollCol_ < static_cast<int>(s.size()))
            inside.text(area.top + r, area.left, s.substr(scrollCol_), look.fore, look.back,
                        area.width);
    }
    if (focused) {
        const int r = area.top + caretRow_ - scrollRow_;
        const int c = area.left + caretCol_ - scrollCol_;
        const std::string& s = lines_[caretRow_];
        // Past the last character the caret stands on a blank, drawn like any other caret cell
        // with the two colours swapped.
        const auto ch = caretCol_ < static_cast<int>(s.size())
                            ? static_cast<std::uint8_t>(s[caretCol_])
                            : static_cast<std::uint8_t>(' ');
        inside.set(r, c, ch, back, fore);
    }
    const ScrollColors look = scrollColors(fore, back);
    if (vBar_) verticalBar(area).paint(canvas, look);
    if (hBar_) horizontalBar(area).paint(canvas, look);
}

ScrollTrack TextBox::verticalBar(const Rect& area) const {
    const int lines = static_cast<int>(lines_.size());
    return {ScrollTrack::Axis::Vertical,     area.top, area.right(), area.height, scrollRow_,
            std::max(1, lines - area.height)};
}

// Measures every line on each call. The extra 1 makes room for the caret after the longest line:
// 30 characters in 20 columns give 11, the same offset moveCaret reaches for column 30.
ScrollTrack TextBox::horizontalBar(const Rect& area) const {
    int longest = 0;
    for (const std::string& s : lines_) longest = std::max(longest, static_cast<int>(s.size()));
    return {ScrollTrack::Axis::Horizontal,        area.bottom(), area.left, area.width, scrollCol_,
            std::max(1, longest - area.width + 1)};
}

void TextBox::dropSelectedText() {
    // One empty line rather than none, since moveCaret and editKey index lines_ by the caret row.
    lines_ = {std::string()};
    moveCaret(0, 0);
}

void TextBox::editKey(int key) {
    // Backspace and Delete are used up by removing the selection. Any other key goes on to edit
    // the emptied text, so replacing it reports one change, not two.
    if (selected_) {
        const bool hadText = !text().empty();
        dropSelectedText();
        if (key == Key::Backspace || key == Key::Delete) {
            if (hadText) fireChange();
            return;
        }
    }
    // Taken only after the selection is dropped, which replaces the lines. Inserting into or
    // erasing from lines_ can invalidate this reference, so the branches below finish with it
    // first.
    std::string& line = lines_[caretRow_];
    if (key == Key::Backspace) {
        if (caretCol_ > 0) {
            line.erase(caretCol_ - 1, 1);
            moveCaret(caretRow_, caretCol_ - 1);
        } else if (caretRow_ > 0) {
            // The old length is where the two lines meet: joining "ab" and "cd" puts the caret at
            // column 2.
            const int col = static_cast<int>(lines_[caretRow_ - 1].size());
            lines_[caretRow_ - 1] += line;
            lines_.erase(lines_.begin() + caretRow_);
            moveCaret(caretRow_ - 1, col);
        } else {
            // Nothing before the caret to remove, so no change is reported; Delete at the very end
            // of the text does the same.
            return;
        }
    } else if (key == Key::Delete) {
        if (caretCol_ < static_cast<int>(line.size())) {
            line.erase(caretCol_, 1);
        } else if (caretRow_ + 1 < static_cast<int>(lines_.size())) {
            line += lines_[caretRow_ + 1];
            lines_.erase(lines_.begin() + caretRow_ + 1);
        } else {
            return;
        }
    } else if (key == Key::Enter) {
        std::string rest = line.substr(caretCol_);
        line.erase(caretCol_);
        lines_.insert(lines_.begin() + caretRow_ + 1, std::move(rest));
        moveCaret(caretRow_ + 1, 0);
    } else {
        line.insert(line.begin() + caretCol_, static_cast<char>(key));
        moveCaret(caretRow_, caretCol_ + 1);
    }
    fireChange();
}

bool TextBox::handleKey(const Event& key) {
    if (key.alt) return false;
    const int k = key.key;
    switch (k) {
        case Key::Up:
            moveCaret(caretRow_ - 1, caretCol_);
            return true;
        case Key::Down:
            moveCaret(caretRow_ + 1, caretCol_);
            return true;
        case Key::Left:
            // At the start of a line the caret goes to the end of the one above; on the first
            // line, column -1 is clamped back to 0.
            if (caretCol_ == 0 && caretRow_ > 0)
                moveCaret(caretRow_ - 1, static_cast<int>(lines_[caretRow_ - 1].size()));
            else
                moveCaret(caretRow_, caretCol_ - 1);
            return true;
        case Key::Right:
            if (caretCol_ == static_cast<int>(lines_[caretRow_].size()) &&
                caretRow_ + 1 < static_cast<int>(lines_.size()))
                moveCaret(caretRow_ + 1, 0);
            else
                moveCaret(caretRow_, caretCol_ + 1);
            return true;
        case Key::PageUp:
            // The view moves before the caret, by the same page, so the caret keeps its place on
            // screen where the text allows. With 5 rows shown, view 8 and caret 10 become 3 and 5.
            scrollRow_ = std::max(0, scrollRow_ - pageRows());
            moveCaret(caretRow_ - pageRows(), caretCol_);
            return true;
        case Key::PageDown:
            scrollRow_ = std::max(
                0, std::min(scrollRow_ + pageRows(), static_cast<int>(lines_.size()) - pageRows()));
            moveCaret(caretRow_ + pageRows(), caretCol_);
            return true;
        case Key::Home:
            moveCaret(caretRow_, 0);
            return true;
        case Key::End:
            moveCaret(caretRow_, static_cast<int>(lines_[caretRow_].size()));
            return true;
        case Key::Backspace:
        case Key::Delete:
        case Key::Enter:
            editKey(k);
            return true;
        default:
            break;
    }
    if (k >= ' ' && k < 256 && k != 127) {
        editKey(k);
        return true;
    }
    return false;
}

void TextBox::scrollRowsTo(int row) {
    // The last offset that still fills the view: 12 lines with 5 rows shown give 7.
    const int last = std::max(0, static_cast<int>(lines_.size()) - pageRows());
    scrollRow_ = std::clamp(row, 0, last);
    // Scrolling rows keeps the columns where the horizontal bar put them: the
    // caret comes along into the rows shown, but its column, left behind by
    // the bar, must not pull the view back.
    const int col = scrollCol_;
    // Going through moveCaret also ends a selection, so the wheel and the vertical bar do too.
    moveCaret(std::clamp(caretRow_, scrollRow_, scrollRow_ + pageRows() - 1), caretCol_);
    scrollCol_ = col;
}

void TextBox::handleWheel(int notches) { scrollRowsTo(scrollRow_ + notches * kWheelLines); }

void TextBox::handleMouseDrag(int row, int col) {
    const Rect area = textArea(screenRect());
    if (held_ == Held::VerticalThumb) {
        scrollRowsTo(static_cast<int>(verticalBar(area).positionAt(row, col)));
    } else if (held_ == Held::HorizontalThumb) {
        // The caret stays where it is, perhaps out of view, until the next moveCaret scrolls back
        // to it.
        scrollCol_ = std::max(0, static_cast<int>(horizontalBar(area).positionAt(row, col)));
    }
}

void TextBox::handleMouseDown(int row, int col, bool) {
    const Rect area = textArea(screenRect());
    // Forgets a thumb held earlier, so a drag that begins in the text or on a track scrolls
    // nothing.
    held_ = Held::None;
    if (area.contains(row, col)) {
        // Turns the screen cell into a text position: with the view at row 3, a click on the
        // second row shown gives row 4. Clicks below the last line or right of a line's end are
        // clamped to the nearest caret place.
        moveCaret(scrollRow_ + row - area.top, scrollCol_ + col - area.left);
        return;
    }
    if (vBar_) {
        const ScrollPart part = verticalBar(area).partAt(row, col);
        if (part == ScrollPart::Thumb) {
            held_ = Held::VerticalThumb;
            return;
        }
        if (part != ScrollPart::None) {
            scrollRowsTo(scrollRow_ + trackDelta(part, row - area.top, area.height, pageRows()));
            return;
        }
    }
    if (hBar_) {
        const ScrollPart part = horizontalBar(area).partAt(row, col);
        if (part == ScrollPart::Thumb) {
            held_ = Held::HorizontalThumb;
            return;
        }
        if (part != ScrollPart::None)
            scrollCol_ =
                std::max(0, scrollCol_ + trackDelta(part, col - area.left, area.width, pageCols()));
    }
}

}  // namespace zandrel
