#include "ui/controls/combo_box.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "ui/core/canvas.h"

namespace {
constexpr int kMaxDropRows = 8;

bool equalNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool beginsNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && equalNoCase(text.substr(0, prefix.size()), prefix);
}
}  // namespace

ComboBox::ComboBox(Form& form, const ControlLayout& layout)
    : Control(form, layout), style_(layout.comboStyle) {
    if (style_ == ComboStyle::DropDownCombo) text_ = caption();
}

void ComboBox::setCaption(std::string caption) {
    Control::setCaption(caption);
    if (style_ == ComboStyle::DropDownCombo) text_ = std::move(caption);
}

void ComboBox::addItem(std::string text, int pos) {
    if (pos == -1) pos = listCount();
    if (pos < 0 || pos > listCount())
        throw std::out_of_range(name() + ".AddItem: position " + std::to_string(pos));
    items_.insert(items_.begin() + pos, std::move(text));
    if (listIndex_ >= pos) ++listIndex_;
}

void ComboBox::removeItem(int pos) {
    if (pos < 0 || pos >= listCount())
        throw std::out_of_range(name() + ".RemoveItem: position " + std::to_string(pos));
    items_.erase(items_.begin() + pos);
    if (listIndex_ == pos) {
        listIndex_ = -1;
        if (style_ == ComboStyle::DropDownList) text_.clear();
    } else if (listIndex_ > pos) {
        --listIndex_;
    }
    dropped_ = false;
}

void ComboBox::clear() {
    items_.clear();
    listIndex_ = -1;
    if (style_ == ComboStyle::DropDownList) text_.clear();
    dropped_ = false;
}

std::string ComboBox::list(int pos) const {
    if (pos < 0 || pos >= listCount()) return {};
    return items_[pos];
}

void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= listCount())
        throw std::out_of_range(name() + ".ListIndex: " + std::to_string(index));
    choose(index);
}

bool ComboBox::leadsToItem(const std::string& typed) const {
    for (const std::string& item : items_)
        if (beginsNoCase(item, typed)) return true;
    return false;
}

void ComboBox::choose(int index) {
    typed_.clear();
    if (index == listIndex_) return;
    listIndex_ = index;
    if (index >= 0)
        text_ = items_[index];
    else if (style_ == ComboStyle::DropDownList)
        text_.clear();
    fireClick();
}

void ComboBox::setText(std::string text) {
    const auto it = std::find(items_.begin(), items_.end(), text);
    const int match = it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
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
    if (items_.empty()) return;
    dropped_ = true;
    hot_ = std::max(0, listIndex_);
    popupTop_ = 0;
    ensurePopupVisible();
}

int ComboBox::popupRows() const { return std::min(kMaxDropRows, listCount()); }

int ComboBox::popupThumbRow(const Rect& inner) const {
    const int track = inner.height - 2;
    const int range = std::max(1, listCount() - popupRows());
    return inner.top + 1 + std::clamp(popupTop_ * (track - 1) / range, 0, std::max(0, track - 1));
}

void ComboBox::scrollPopup(int delta) {
    popupTop_ = std::clamp(popupTop_ + delta, 0, std::max(0, listCount() - popupRows()));
}

void ComboBox::ensurePopupVisible() {
    const int rows = popupRows();
    if (hot_ < popupTop_) popupTop_ = hot_;
    if (hot_ >= popupTop_ + rows) popupTop_ = hot_ - rows + 1;
}

Rect ComboBox::popupRect() const {
    if (!dropped_) return {};
    const Rect& at = screenRect();
    const int height = popupRows() + 2;
    const int bar = popupScrolls() ? 1 : 0;
    int width = at.width;
    for (const std::string& item : items_)
        width = std::max(width, static_cast<int>(item.size()) + 2 + bar);
    width = std::min(width, kScreenCols);
    // Below the box when it fits, else above it.
    const int top =
        at.bottom() + height <= kScreenRows ? at.bottom() : std::max(0, at.top - height);
    const int left = std::clamp(at.left, 0, kScreenCols - width);
    return {top, left, height, width};
}

void ComboBox::paint(Canvas& canvas, const Rect& where, bool focused) {
    const int fore = usable() ? foreColor() : 8;
    const int back = backColor();
    const ColorPair look = focused ? focusColors(back) : ColorPair{fore, back};
    const Rect field{where.top, where.left, 1, std::max(0, where.width - 1)};
    canvas.fill(field, ' ', look.fore, look.back);
    canvas.text(field.top, field.left, text_, look.fore, look.back, field.width);
    canvas.set(where.top, where.right() - 1, Glyph::ArrowDown, back, fore);
}

void ComboBox::paintPopup(Canvas& canvas) {
    const Rect r = popupRect();
    if (r.empty()) return;
    const int fore = foreColor();
    const int back = backColor();
    canvas.fill(r, ' ', fore, back);
    canvas.box(r, ControlBorder::Single, fore, back);
    const Rect inner = r.inner();
    const bool bar = popupScrolls() && inner.width > 1;
    Rect lines = inner;
    if (bar) --lines.width;
    const ColorPair hot = focusColors(back);
    Canvas inside = canvas.clipped(lines);
    for (int i = 0; i < lines.height; ++i) {
        const int item = popupTop_ + i;
        if (item >= listCount()) break;
        const bool lit = item == hot_;
        if (lit) inside.fill({lines.top + i, lines.left, 1, lines.width}, ' ', hot.fore, hot.back);
        inside.text(lines.top + i, lines.left, items_[item], lit ? hot.fore : fore,
                    lit ? hot.back : back);
    }
    if (!bar) return;
    // Without it the items past the last line could not be reached by mouse,
    // and nothing would tell that they are there.
    const int col = inner.right() - 1;
    canvas.set(inner.top, col, Glyph::ArrowUp, back, fore);
    canvas.set(inner.bottom() - 1, col, Glyph::ArrowDown, back, fore);
    for (int row = inner.top + 1; row < inner.bottom() - 1; ++row)
        canvas.set(row, col, Glyph::Track, fore, back);
    if (inner.height > 2) canvas.set(popupThumbRow(inner), col, Glyph::Thumb, fore, back);
}

void ComboBox::handlePopupMouseDown(int row, int col) {
    const Rect inner = popupRect().inner();
    if (!inner.contains(row, col)) return;
    if (popupScrolls() && inner.width > 1 && col == inner.right() - 1) {
        const int page = popupRows();
        if (row == inner.top)
            scrollPopup(-1);
        else if (row == inner.bottom() - 1)
            scrollPopup(1);
        else if (row < popupThumbRow(inner))
            scrollPopup(-page);
        else if (row > popupThumbRow(inner))
            scrollPopup(page);
        return;
    }
    const int item = popupTop_ + (row - inner.top);
    if (item >= listCount()) return;
    dropped_ = false;
    choose(item);
}

void ComboBox::typeChar(int ch) {
    if (ch == Key::Backspace) {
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
    for (int i = 0; i < listCount() && match < 0; ++i)
        if (equalNoCase(items_[i], typed_)) match = i;
    for (int i = 0; i < listCount() && match < 0 && !typed_.empty(); ++i)
        if (beginsNoCase(items_[i], typed_)) match = i;
    if (match >= 0) {
        const bool textChanged = text_ != items_[match];
        if (match != listIndex_) {
            const std::string typed = typed_;
            choose(match);
            typed_ = typed;  // choosing by arrows or the list starts typing afresh; this does not
        } else {
            text_ = items_[match];
        }
        if (textChanged) fireChange();
        return;
    }
    const bool textChanged = text_ != typed_;
    text_ = typed_;
    listIndex_ = -1;
    if (textChanged) fireChange();
}

bool ComboBox::handleKey(const Event& key) {
    const int k = key.key;
    if (dropped_) {
        const int rows = std::max(1, popupRows());
        switch (k) {
            case Key::Up:
                if (key.alt) {
                    dropped_ = false;
                    return true;
                }
                hot_ = std::max(0, hot_ - 1);
                break;
            case Key::Down:
                if (key.alt) {
                    dropped_ = false;
                    return true;
                }
                hot_ = std::min(listCount() - 1, hot_ + 1);
                break;
            case Key::PageUp:
                hot_ = std::max(0, hot_ - rows);
                break;
            case Key::PageDown:
                hot_ = std::min(listCount() - 1, hot_ + rows);
                break;
            case Key::Home:
                hot_ = 0;
                break;
            case Key::End:
                hot_ = listCount() - 1;
                break;
            case Key::Enter:
                dropped_ = false;
                choose(hot_);
                return true;
            case Key::Escape:
            case Key::F4:
                dropped_ = false;
                return true;
            case Key::Tab:
            case Key::BackTab:
                dropped_ = false;
                return false;
            default:
                if (!key.alt && k > ' ' && k < 256) {
                    for (int step = 1; step <= listCount(); ++step) {
                        const int i = (hot_ + step) % listCount();
                        if (!items_[i].empty() && std::tolower(static_cast<unsigned char>(
                                                      items_[i][0])) == std::tolower(k)) {
                            hot_ = i;
                            break;
                        }
                    }
                }
                break;
        }
        ensurePopupVisible();
        return true;  // an open list keeps every other key to itself
    }
    if ((key.alt && k == Key::Down) || (!key.alt && (k == Key::F4 || k == Key::Enter))) {
        openList();
        return true;
    }
    if (key.alt) return false;
    switch (k) {
        case Key::Up:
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
        if ((k >= ' ' && k < 256 && k != 127) || k == Key::Backspace) {
            typeChar(k);
            return true;
        }
        return false;
    }
    if (k > ' ' && k < 256 && k != 127) {
        for (int step = 1; step <= listCount(); ++step) {
            const int i = (std::max(listIndex_, -1) + step + listCount()) % listCount();
            if (!items_[i].empty() &&
                std::tolower(static_cast<unsigned char>(items_[i][0])) == std::tolower(k)) {
                choose(i);
                break;
            }
        }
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
