/*
 * Holds a list of strings, one optional selection (-1 for none) and the index of the first item
 * shown. Keys, letter search and item presses select through setListIndex, which scrolls the item
 * into view and fires Click. The scroll bar and wheel go through setTopIndex and leave the
 * selection alone, so it may be out of view. Adding and removing items adjust the selection's
 * index themselves, without Click, since the user has chosen nothing new.
 */
#include "ui/controls/list_box.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "ui/base/canvas.h"

namespace zandrel {

void ListBox::addItem(std::string text, int pos) {
    if (pos == -1) pos = listCount();
    if (pos < 0 || pos > listCount())
        throw std::out_of_range(name() + ".AddItem: position " + std::to_string(pos));
    items_.insert(items_.begin() + pos, std::move(text));
    // Keeps the same item selected: inserting at 3 with item 3 selected moves the selection to 4.
    // With no selection, -1 is below every position and stays.
    if (listIndex_ >= pos) ++listIndex_;
}

void ListBox::removeItem(int pos) {
    if (pos < 0 || pos >= listCount())
        throw std::out_of_range(name() + ".RemoveItem: position " + std::to_string(pos));
    items_.erase(items_.begin() + pos);
    if (listIndex_ == pos)
        listIndex_ = -1;
    else if (listIndex_ > pos)
        --listIndex_;
    // Only keeps the first item shown within the list; unlike setTopIndex, it does not insist on a
    // full last page.
    top_ = std::clamp(top_, 0, std::max(0, listCount() - 1));
}

void ListBox::clear() {
    items_.clear();
    listIndex_ = -1;
    top_ = 0;
}

std::string ListBox::list(int pos) const {
    if (pos < 0 || pos >= listCount()) return {};
    return items_[pos];
}

void ListBox::setList(int pos, std::string text) {
    if (pos < 0 || pos >= listCount())
        throw std::out_of_range(name() + ".List: position " + std::to_string(pos));
    items_[pos] = std::move(text);
}

// An index out of range throws before anything changes. Choosing the current item again is silent,
// and -1 clears the selection but still fires Click. The handler runs last and sees the new index.
void ListBox::setListIndex(int index) {
    if (index < -1 || index >= listCount())
        throw std::out_of_range(name() + ".ListIndex: " + std::to_string(index));
    if (index == listIndex_) return;
    listIndex_ = index;
    scrollToSelection();
    fireClick();
}

void ListBox::setTopIndex(int index) {
    top_ = std::clamp(index, 0, std::max(0, listCount() - visibleRows()));
}

void ListBox::scrollToSelection() {
    if (listIndex_ < 0) return;
    if (listIndex_ < top_) top_ = listIndex_;
    // Scrolls the least that shows the item at the bottom: with 5 rows visible, selecting item 7
    // from top 0 gives top 3.
    if (listIndex_ >= top_ + visibleRows()) top_ = listIndex_ - visibleRows() + 1;
}

void ListBox::moveSelection(int index) {
    // An empty list has no valid range to clamp to. Otherwise the clamp lets callers overshoot
    // either end, and stops keys from moving up to -1.
    if (listCount() == 0) return;
    setListIndex(std::clamp(index, 0, listCount() - 1));
}

// Looks from the item after the selection, round the end and back to the selection itself, so
// repeated presses walk through the matches. With 5 items and 3 selected the order is 4, 0, 1, 2,
// 3; with none selected it starts at 0. An empty list never enters the loop, so the remainder
// never divides by zero.
void ListBox::searchLetter(int letter) {
    const int n = listCount();
    for (int step = 1; step <= n; ++step) {
        const int i = (listIndex_ + step) % n;
        const std::string text = searchText ? searchText(items_[i]) : items_[i];
        if (!text.empty() &&
            std::tolower(static_cast<unsigned char>(text[0])) == std::tolower(letter)) {
            moveSelection(i);
            return;
        }
    }
}

void ListBox::paint(Canvas& canvas, const Rect& where, bool focused) {
    const Color fore = usable() ? foreColor() : Color::DarkGray;
    const Color back = backColor();
    canvas.fill(where, ' ', fore, back);
    const bool bar = hasScrollBar(where);
    const int textWidth = bar ? where.width - 1 : where.width;
    // Without the focus, the selected line shows the box's own two colours exchanged.
    const ColorPair hot = focused ? focusColors(back) : ColorPair{back, fore};
    for (int r = 0; r < where.height; ++r) {
        const int item = top_ + r;
        if (item >= listCount()) break;
        const bool selected = item == listIndex_;
        // Selection wins over dimming, so a dimmed item is highlighted like any other when
        // selected.
        const Color f = selected ? hot.fore : dimmed && dimmed(item) ? Color::DarkGray : fore;
        const Color b = selected ? hot.back : back;
        // Fills the row first so that the highlight runs past a short text, stopping before the
        // scroll bar.
        if (selected) canvas.fill({where.top + r, where.left, 1, textWidth}, ' ', f, b);
        canvas.text(where.top + r, where.left, items_[item], f, b, textWidth);
    }
    if (bar) scrollBar(where).paint(canvas, scrollColors(fore, back));
    if (focused && (listIndex_ < 0 || listIndex_ >= listCount()) && !where.empty()) {
        // No current line to highlight: a caret on the top line's first cell
        // shows where the focus is.
        const std::string top = list(top_);
        const auto ch =
            top.empty() ? static_cast<std::uint8_t>(' ') : static_cast<std::uint8_t>(top.front());
        canvas.set(where.top, where.left, ch, hot.fore, hot.back);
    }
}

bool ListBox::hasScrollBar(const Rect& where) const {
    // A box one column wide gets no bar, which would cover all its text.
    return listCount() > where.height && where.width > 1;
}

// The range is the highest first item that still fills the box: 20 items in 6 rows give 14.
ScrollTrack ListBox::scrollBar(const Rect& where) const {
    return {ScrollTrack::Axis::Vertical,
            where.top,
            where.right() - 1,
            where.height,
            top_,
            std::max(1, listCount() - where.height)};
}

bool ListBox::handleKey(const Event& key) {
    if (key.alt) return false;
    const int page = pageRows();
    switch (key.key) {
        case Key::Up:
            moveSelection(listIndex_ < 0 ? 0 : listIndex_ - 1);
            return true;
        case Key::Down:
            moveSelection(listIndex_ + 1);
            return true;
        case Key::PageUp:
            moveSelection(listIndex_ < 0 ? 0 : listIndex_ - page);
            return true;
        case Key::PageDown:
            // With nothing selected, paging down counts from the top item, so a page of 10 selects
            // item 10, or the last item of a shorter list.
            moveSelection(listIndex_ < 0 ? page : listIndex_ + page);
            return true;
        case Key::Home:
            moveSelection(0);
            return true;
        case Key::End:
            moveSelection(listCount() - 1);
            return true;
        case Key::Enter:
            // Enter acts as a double press, even when nothing is selected.
            fireDblClick();
            return true;
        default:
            break;
    }
    // Printable characters are consumed whether or not an item matches; Space and 127 are left to
    // the caller.
    if (key.key > ' ' && key.key < 256 && key.key != 127) {
        searchLetter(key.key);
        return true;
    }
    return false;
}

// Gives -1 outside the box, on the scroll bar and on blank rows below the last item.
int ListBox::itemAt(int row, int col) const {
    const Rect& where = screenRect();
    if (!where.contains(row, col)) return -1;
    if (hasScrollBar(where) && scrollBar(where).partAt(row, col) != ScrollPart::None) return -1;
    const int item = top_ + (row - where.top);
    return item < listCount() ? item : -1;
}

void ListBox::handleMouseDown(int row, int col, bool doubleClick) {
    const Rect& where = screenRect();
    // Each press lets go of the thumb first, so a later drag scrolls only if this press took it.
    thumbHeld_ = false;
    if (hasScrollBar(where)) {
        const ScrollPart part = scrollBar(where).partAt(row, col);
        if (part == ScrollPart::Thumb) {
            thumbHeld_ = true;
            return;
        }
        if (part != ScrollPart::None) {
            setTopIndex(top_ + scrollDelta(part, 1, pageRows()));
            return;
        }
    }
    const int item = itemAt(row, col);
    if (item < 0) return;
    if (doubleClick) {
        // The first press of the pair has selected it already.
        if (item != listIndex_) setListIndex(item);
        fireDblClick();
        return;
    }
    // setListIndex ignores the current item, so a press on it has to fire Click here.
    if (item != listIndex_) {
        setListIndex(item);  // fires Click
    } else {
        fireClick();
    }
}

void ListBox::handleMouseDrag(int row, int col) {
    const Rect& where = screenRect();
    // The bar is checked again because the list may have shrunk since the thumb was taken.
    if (!thumbHeld_ || !hasScrollBar(where)) return;
    setTopIndex(static_cast<int>(scrollBar(where).positionAt(row, col)));
}

void ListBox::handleWheel(int notches) { setTopIndex(top_ + notches * kWheelLines); }

}  // namespace zandrel
