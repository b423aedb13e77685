/*
 * Joins a one-row field to a drop-down list kept in an inner ListBox. list_ holds the items and,
 * while open, a highlight of its own; listIndex_ is the box's real choice and follows the
 * highlight only on Enter or a click on an item. Choices by key, mouse or setListIndex() go
 * through choose(), which fires Click, while typing and setText() in an editable box can also fire
 * Change. typed_ keeps what the user has typed towards an item, apart from the text_ shown. The
 * popup is placed from screenRect(), so it depends on where the last paint put the box.
 */
#include "ui/controls/combo_box.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "ui/base/canvas.h"

namespace zandrel {

namespace {
constexpr int kMaxDropRows = 8;

bool equalNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower() is undefined for negative values, which bytes from 128 up would be
               // where char is signed.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool beginsNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && equalNoCase(text.substr(0, prefix.size()), prefix);
}
}  // namespace

ComboBox::ComboBox(ControlHost& host, const ControlLayout& layout)
    : Control(host, layout),
      style_(layout.comboStyle),
      // Under the box's own name, so that its errors name the box.
      list_(host, {.name = layout.name, .index = layout.index, .cls = ControlClass::ListBox}) {
    if (style_ == ComboStyle::DropDownCombo) text_ = caption();
    list_.setPageOverlap(0);
}

void ComboBox::setCaption(std::string caption) {
    Control::setCaption(caption);
    if (style_ == ComboStyle::DropDownCombo) text_ = std::move(caption);
}

void ComboBox::addItem(std::string text, int pos) {
    // Taken before the item is added, while the count is still the position an appended item will
    // get.
    const int at = pos == -1 ? listCount() : pos;
    list_.addItem(std::move(text), pos);
    // Keeps the same item chosen: with item 2 chosen, an insertion at 2 moves the choice to 3.
    if (listIndex_ >= at) ++listIndex_;
}

void ComboBox::removeItem(int pos) {
    list_.removeItem(pos);
    // Losing the chosen item leaves no choice and fires no Click; an editable box keeps its text.
    if (listIndex_ == pos) {
        listIndex_ = -1;
        if (style_ == ComboStyle::DropDownList) text_.clear();
    } else if (listIndex_ > pos) {
        --listIndex_;
    }
    dropped_ = false;
}

void ComboBox::clear() {
    list_.clear();
    listIndex_ = -1;
    if (style_ == ComboStyle::DropDownList) text_.clear();
    dropped_ = false;
}

std::string ComboBox::list(int pos) const { return list_.list(pos); }

void ComboBox::setListIndex(int index) {
    // -1 is allowed and means no choice.
    if (index < -1 || index >= listCount())
        throw std::out_of_range(name() + ".ListIndex: " + std::to_string(index));
    choose(index);
}

bool ComboBox::leadsToItem(const std::string& typed) const {
    for (const std::string& item : list_.items())
        if (beginsNoCase(item, typed)) return true;
    return false;
}

void ComboBox::choose(int index) {
    typed_.clear();
    // Choosing the current item again fires no Click, though it still ends the typing in progress.
    if (index == listIndex_) return;
    listIndex_ = index;
    if (index >= 0)
        text_ = list_.items()[index];
    else if (style_ == ComboStyle::DropDownList)
        text_.clear();
    // Comes last, so the handler sees the new index and text.
    fireClick();
}

void ComboBox::setText(std::string text) {
    const std::vector<std::string>& items = list_.items();
    // The match is exact, case included, and the first of equal items wins.
    const auto it = std::find(items.begin(), items.end(), text);
    const int match = it == items.end() ? -1 : static_cast<int>(it - items.begin());
    if (style_ == ComboStyle::DropDownList) {
        if (match < 0) throw std::invalid_argument(name() + ".Text: no item \"" + text + "\"");
        choose(match);
        return;
    }
    const bool changed = text != text_;
    text_ = std::move(text);
    listIndex_ = match;
    if (changed) fireChange();
}

void ComboBox::openList() {
    if (listCount() == 0) return;
    // Must precede placeList(), because popupRect() is empty while the list is closed.
    dropped_ = true;
    placeList();
    list_.setTopIndex(0);
    // With nothing chosen the highlight starts on the first item, but listIndex_ stays -1 until
    // the user picks.
    list_.setListIndex(std::max(0, listIndex_));
    list_.scrollToSelection();
}

int ComboBox::popupRows() const { return std::min(kMaxDropRows, listCount()); }

void ComboBox::placeList() {
    const Rect inner = popupRect().inner();
    list_.move(0, 0, inner.height, inner.width);
    list_.setPainted(inner, inner);
    list_.setForeColor(foreColor());
    list_.setBackColor(backColor());
}

Rect ComboBox::popupRect() const {
    if (!dropped_) return {};
    const Rect& at = screenRect();
    // Two rows go to the border. Twelve items give 8 + 2 = 10 rows; under a one-row box at row 20
    // they would end at 31, past 25, so the popup opens above, from row 10.
    const int height = popupRows() + 2;
    const int bar = popupScrolls() ? 1 : 0;
    int width = at.width;
    for (const std::string& item : list_.items())
        width = std::max(width, static_cast<int>(item.size()) + 2 + bar);
    // Also keeps the upper bound of the clamp for left from going below 0.
    width = std::min(width, kScreenCols);
    // Below the box when it fits, else above it.
    const int top =
        at.bottom() + height <= kScreenRows ? at.bottom() : std::max(0, at.top - height);
    const int left = std::clamp(at.left, 0, kScreenCols - width);
    return {top, left, height, width};
}

void ComboBox::paint(Canvas& canvas, const Rect& where, bool focused) {
    const Color fore = usable() ? foreColor() : Color::DarkGray;
    const Color back = backColor();
    const ColorPair look = focused ? focusColors(back) : ColorPair{fore, back};
    // The last column is left for the arrow.
    const Rect field{where.top, where.left, 1, std::max(0, where.width - 1)};
    canvas.fill(field, ' ', look.fore, look.back);
    canvas.text(field.top, field.left, text_, look.fore, look.back, field.width);
    canvas.set(where.top, where.right() - 1, Glyph::ArrowDown, back, fore);
}

void ComboBox::paintPopup(Canvas& canvas) {
    const Rect r = popupRect();
    if (r.empty()) return;
    canvas.box(r, ControlBorder::Single, foreColor(), backColor());
    placeList();
    // Drawn as focused, so the highlighted line shows in the focus colours.
    list_.paint(canvas, r.inner(), true);
}

void ComboBox::handlePopupMouseDown(int row, int col) {
    // A click on the border does nothing and leaves the list open.
    if (!popupRect().inner().contains(row, col)) return;
    placeList();
    const int item = list_.itemAt(row, col);
    if (item < 0) {
        list_.handleMouseDown(row, col, false);  // its scroll bar
        return;
    }
    // Closed before choose(), so a Click handler finds the list already shut.
    dropped_ = false;
    choose(item);
}

void ComboBox::typeChar(int ch) {
    if (ch == Key::Backspace) {
        // With nothing typed since the last choice, Backspace starts from the shown text: "SPA"
        // leaves "SP" as typed_. That may match "SPA" again and show it in full, but further
        // Backspaces go on shortening typed_.
        if (!typed_.empty())
            typed_.pop_back();
        else if (!text_.empty())
            typed_ = text_.substr(0, text_.size() - 1);
    } else {
        // Typing picks items: "S" then "P" gives "SP". Once what is typed
        // can no longer lead to an item, a letter that starts one begins a
        // new choice, so "SP" then "ST" in the same box ends on "ST".
        const std::string longer = typed_ + static_cast<char>(ch);
        const std::string fresh(1, static_cast<char>(ch));
        if (!leadsToItem(longer) && leadsToItem(fresh))
            typed_ = fresh;
        else
            typed_ = longer;
    }
    int match = -1;
    const std::vector<std::string>& items = list_.items();
    // A whole match goes before a prefix match: with items "SPAIN" and "SP", typing "SP" picks the
    // second although "SPAIN" comes first.
    for (int i = 0; i < listCount() && match < 0; ++i)
        if (equalNoCase(items[i], typed_)) match = i;
    for (int i = 0; i < listCount() && match < 0 && !typed_.empty(); ++i)
        if (beginsNoCase(items[i], typed_)) match = i;
    if (match >= 0) {
        // Compared now because choose() overwrites text_.
        const bool textChanged = text_ != items[match];
        if (match != listIndex_) {
            const std::string typed = typed_;
            choose(match);
            typed_ = typed;  // choosing by arrows or the list starts typing afresh; this does not
        } else {
            text_ = items[match];
        }
        if (textChanged) fireChange();
        return;
    }
    // No item fits, so the typed text itself becomes the box's text, with no item chosen.
    const bool textChanged = text_ != typed_;
    text_ = typed_;
    listIndex_ = -1;
    if (textChanged) fireChange();
}

bool ComboBox::handleKey(const Event& key) {
    const int k = key.key;
    if (dropped_) {
        switch (k) {
            case Key::Up:
            case Key::Down:
                if (key.alt) {
                    dropped_ = false;
                    return true;
                }
                break;
            case Key::Enter:
                dropped_ = false;
                // Only here does the highlight become the choice; the other closing keys leave
                // listIndex_ as it was.
                choose(list_.listIndex());
                return true;
            case Key::Escape:
            case Key::F4:
                dropped_ = false;
                return true;
            case Key::Tab:
            case Key::BackTab:
                dropped_ = false;
                // The list closes but the key is reported as unused, leaving Tab to the caller.
                return false;
            default:
                break;
        }
        // Alt keeps a letter from moving the highlight, but not the other keys.
        if (!key.alt || k <= ' ' || k >= 256) list_.handleKey(Event::keyPress(k));
        // Even a key that moves nothing brings the highlight back into view
        // after the bar has scrolled it away.
        list_.scrollToSelection();
        return true;  // an open list keeps every other key to itself
    }
    // These keys count as used even when the list is empty and openList() does nothing.
    if ((key.alt && k == Key::Down) || (!key.alt && (k == Key::F4 || k == Key::Enter))) {
        openList();
        return true;
    }
    if (key.alt) return false;
    switch (k) {
        case Key::Up:
            // From no choice (-1), both Up and Down go to item 0; at either end the choice stays
            // put.
            if (listCount() > 0) choose(listIndex_ <= 0 ? 0 : listIndex_ - 1);
            return true;
        case Key::Down:
            if (listCount() > 0) choose(std::min(listCount() - 1, listIndex_ + 1));
            return true;
        case Key::Home:
            if (listCount() > 0) choose(0);
            return true;
        case Key::End:
            if (listCount() > 0) choose(listCount() - 1);
            return true;
        default:
            break;
    }
    if (style_ == ComboStyle::DropDownCombo) {
        // Code 127 is no printable character, and codes from 256 up are special keys.
        if ((k >= ' ' && k < 256 && k != 127) || k == Key::Backspace) {
            typeChar(k);
            return true;
        }
        return false;
    }
    if (k > ' ' && k < 256 && k != 127) {
        const std::vector<std::string>& items = list_.items();
        for (int step = 1; step <= listCount(); ++step) {
            // Starts after the current item and wraps round, trying the current one last: with 5
            // items and item 3 chosen, the order is 4, 0, 1, 2, 3. With no choice it starts at 0.
            const int i = (std::max(listIndex_, -1) + step + listCount()) % listCount();
            if (!items[i].empty() &&
                std::tolower(static_cast<unsigned char>(items[i][0])) == std::tolower(k)) {
                choose(i);
                break;
            }
        }
        // A letter that starts no item is still used up.
        return true;
    }
    return false;
}

void ComboBox::handleMouseDown(int, int, bool) {
    if (dropped_)
        dropped_ = false;
    else
        openList();
}

}  // namespace zandrel
