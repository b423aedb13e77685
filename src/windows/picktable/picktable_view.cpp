#include "windows/picktable/picktable_view.h"

#include <algorithm>

#include "ui/base/canvas.h"
#include "ui/controls/paint_box.h"
#include "ui/controls/scroll_track.h"

namespace zandrel {

namespace {

constexpr Color kBack = Color::Black;
constexpr Color kMarkedBack = Color::Cyan;      // the pick chosen for a swap
constexpr Color kCursorBack = Color::DarkGray;  // the cursor while the grid has not the focus
constexpr Color kBarFore = Color::LightGray;
constexpr Color kPlainFore = Color::LightGray;
constexpr Color kSwappedFore = Color::Yellow;
constexpr Color kKeeperFore = Color::LightMagenta;

}  // namespace

void PickTableView::attach(PaintBox& box, std::function<void()> cursorMoved,
                           std::function<void()> chosen) {
    cursorMoved_ = std::move(cursorMoved);
    chosen_ = std::move(chosen);
    box.onPaint = [this](Canvas& canvas, const Rect& area, bool focused) {
        paint(canvas, area, focused);
    };
    box.onKey = [this](const Event& e) { return key(e); };
    box.onMouseDown = [this](int row, int col, bool twice) { mouseDown(row, col, twice); };
    box.onMouseDrag = [this](int row, int col) { mouseDrag(row, col); };
    box.onWheel = [this](int, int, int notches) {
        scrollTo(top_ + notches * kWheelLines, left_);
        return true;
    };
}

void PickTableView::setTable(PickTable table, std::vector<std::string> teamNames) {
    table_ = std::move(table);
    names_ = std::move(teamNames);
    moveCursor(round_, pick_);
}

const TablePick* PickTableView::cursorCell() const {
    if (rounds() < 1 || columns() < 1) return nullptr;
    return &table_.at(round_, pick_);
}

std::string PickTableView::cellText(const TablePick& pick) const {
    std::string name = pick.team >= 0 && static_cast<std::size_t>(pick.team) < names_.size()
                           ? names_[static_cast<std::size_t>(pick.team)]
                           : std::string();
    name.resize(kCellWidth - 2, ' ');
    return name + " " + (pick.keeper != 0 ? "*" : pick.swapped() ? "+" : " ");
}

void PickTableView::moveCursor(int round, int pick) {
    round_ = std::clamp(round, 1, std::max(1, rounds()));
    pick_ = std::clamp(pick, 1, std::max(1, columns()));
    showCursor();
    if (cursorMoved_) cursorMoved_();
}

void PickTableView::scrollTo(int top, int left) {
    top_ = std::clamp(top, 1, std::max(1, rounds() - shownRows_ + 1));
    left_ = std::clamp(left, 1, std::max(1, columns() - shownColumns_ + 1));
}

void PickTableView::showCursor() {
    int top = top_;
    int left = left_;
    if (round_ < top) top = round_;
    if (round_ >= top + shownRows_) top = round_ - shownRows_ + 1;
    if (pick_ < left) left = pick_;
    if (pick_ >= left + shownColumns_) left = pick_ - shownColumns_ + 1;
    scrollTo(top, left);
}

void PickTableView::paint(Canvas& canvas, const Rect& area, bool focused) {
    area_ = area;
    shownRows_ = std::max(1, area.height - 2);
    shownColumns_ = std::max(1, (area.width - kRowHeadWidth) / kCellStep);
    scrollTo(top_, left_);
    if (rounds() < 1 || columns() < 1) return;
    const int lastColumn = std::min(columns(), left_ + shownColumns_ - 1);
    const int lastRound = std::min(rounds(), top_ + shownRows_ - 1);
    canvas.text(area.top, area.left, "Rnd", Color::LightGray, kBack);
    for (int c = left_; c <= lastColumn; ++c) {
        const int x = area.left + kRowHeadWidth + (c - left_) * kCellStep;
        canvas.text(area.top, x, "Pick " + std::to_string(c),
                    c == pick_ ? Color::Yellow : Color::White, kBack, kCellWidth);
    }
    for (int r = top_; r <= lastRound; ++r) {
        const int y = area.top + 1 + (r - top_);
        std::string head = std::to_string(r);
        head.insert(0, std::size_t(3) - std::min<std::size_t>(3, head.size()), ' ');
        canvas.text(y, area.left, head, r == round_ ? Color::Yellow : Color::LightGray, kBack);
        for (int c = left_; c <= lastColumn; ++c) {
            const int x = area.left + kRowHeadWidth + (c - left_) * kCellStep;
            const TablePick& pick = table_.at(r, c);
            const int index = (r - 1) * columns() + c - 1;
            Color fore = pick.keeper != 0 ? kKeeperFore
                         : pick.swapped() ? kSwappedFore
                                          : kPlainFore;
            Color back = index == marked_ ? kMarkedBack : kBack;
            if (r == round_ && c == pick_) {
                if (focused) {
                    const ColorPair look = focusColors(kBack);
                    fore = look.fore;
                    back = look.back;
                } else {
                    back = kCursorBack;
                }
            }
            canvas.text(y, x, cellText(pick), fore, back, kCellWidth);
        }
    }
    // The scroll bars, arrows, track and thumb all in the bar's colours.
    const ColorPair bar{kBarFore, kBack};
    verticalBar().paint(canvas, {bar, bar, bar});
    horizontalBar().paint(canvas, {bar, bar, bar});
}

// Down the right edge, beside the rounds; its positions are the first round shown.
ScrollTrack PickTableView::verticalBar() const {
    const int maxTop = std::max(1, rounds() - shownRows_ + 1);
    return ScrollTrack(ScrollTrack::Axis::Vertical, area_.top + 1, area_.right() - 1, shownRows_,
                       top_ - 1, maxTop - 1);
}

// Along the bottom, under the columns; its positions are the first column shown.
ScrollTrack PickTableView::horizontalBar() const {
    const int hLeft = area_.left + kRowHeadWidth;
    const int maxLeft = std::max(1, columns() - shownColumns_ + 1);
    return ScrollTrack(ScrollTrack::Axis::Horizontal, area_.bottom() - 1, hLeft,
                       area_.right() - 1 - hLeft, left_ - 1, maxLeft - 1);
}

void PickTableView::mouseDrag(int row, int col) {
    if (held_ == Held::VerticalThumb)
        scrollTo(1 + static_cast<int>(verticalBar().positionAt(row, col)), left_);
    else if (held_ == Held::HorizontalThumb)
        scrollTo(top_, 1 + static_cast<int>(horizontalBar().positionAt(row, col)));
}

bool PickTableView::key(const Event& e) {
    if (e.alt) return false;
    switch (e.key) {
        case Key::Up:
            moveCursor(round_ - 1, pick_);
            return true;
        case Key::Down:
            moveCursor(round_ + 1, pick_);
            return true;
        case Key::Left:
            moveCursor(round_, pick_ - 1);
            return true;
        case Key::Right:
            moveCursor(round_, pick_ + 1);
            return true;
        case Key::PageUp:
            scrollTo(top_ - shownRows_, left_);
            moveCursor(round_ - shownRows_, pick_);
            return true;
        case Key::PageDown:
            scrollTo(top_ + shownRows_, left_);
            moveCursor(round_ + shownRows_, pick_);
            return true;
        case Key::Home:
            moveCursor(1, pick_);
            return true;
        case Key::End:
            moveCursor(rounds(), pick_);
            return true;
        case Key::Enter:
        case ' ':
            if (chosen_ && cursorCell() != nullptr) chosen_();
            return true;
        default:
            return false;
    }
}

void PickTableView::mouseDown(int row, int col, bool doubleClick) {
    const Rect& area = area_;
    const int barRow = area.bottom() - 1;
    const int hLeft = area.left + kRowHeadWidth;
    held_ = Held::Nothing;
    const ScrollPart vertical = verticalBar().partAt(row, col);
    if (vertical != ScrollPart::None) {
        if (vertical == ScrollPart::Thumb) held_ = Held::VerticalThumb;
        scrollTo(top_ + scrollDelta(vertical, 1, shownRows_), left_);
        return;
    }
    const ScrollPart horizontal = horizontalBar().partAt(row, col);
    if (horizontal != ScrollPart::None) {
        if (horizontal == ScrollPart::Thumb) held_ = Held::HorizontalThumb;
        scrollTo(top_, left_ + scrollDelta(horizontal, 1, shownColumns_));
        return;
    }
    if (col < hLeft || row <= area.top || row >= barRow) return;
    const int column = left_ + (col - hLeft) / kCellStep;
    const int round = top_ + (row - area.top - 1);
    if (column > columns() || column >= left_ + shownColumns_ || round > rounds()) return;
    moveCursor(round, column);
    // The second press of a double click is the same click again.
    if (!doubleClick && chosen_) chosen_();
}

}  // namespace zandrel
