#include "windows/picktable/picktable_view.h"

#include <algorithm>

#include "ui/controls/paint_box.h"
#include "ui/core/canvas.h"

namespace zandrel {

namespace {

constexpr int kWheelRows = 3;
constexpr Color kBack = Color::Black;
constexpr Color kMarkedBack = Color::Cyan;      // the pick chosen for a swap
constexpr Color kCursorBack = Color::DarkGray;  // the cursor while the grid has not the focus
constexpr Color kBarFore = Color::LightGray;
constexpr Color kPlainFore = Color::LightGray;
constexpr Color kSwappedFore = Color::Yellow;
constexpr Color kKeeperFore = Color::LightMagenta;

int thumbAt(int first, int count, int length) {
    if (count <= 1 || length <= 1) return 0;
    return (first - 1) * (length - 1) / (count - 1);
}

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
    box.onWheel = [this](int, int, int notches) {
        scrollTo(top_ + notches * kWheelRows, left_);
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
    const int barCol = area.right() - 1;
    const int vTop = area.top + 1;
    canvas.set(vTop, barCol, Glyph::ArrowUp, kBarFore, kBack);
    canvas.set(vTop + shownRows_ - 1, barCol, Glyph::ArrowDown, kBarFore, kBack);
    for (int i = 0; i < shownRows_ - 2; ++i)
        canvas.set(vTop + 1 + i, barCol, Glyph::Track, kBarFore, kBack);
    if (shownRows_ > 2)
        canvas.set(vTop + 1 + thumbAt(top_, std::max(1, rounds() - shownRows_ + 1), shownRows_ - 2),
                   barCol, Glyph::Thumb, kBarFore, kBack);
    const int barRow = area.bottom() - 1;
    const int hLeft = area.left + kRowHeadWidth;
    const int hLength = area.right() - 1 - hLeft;
    canvas.set(barRow, hLeft, Glyph::ArrowLeft, kBarFore, kBack);
    canvas.set(barRow, hLeft + hLength - 1, Glyph::ArrowRight, kBarFore, kBack);
    for (int i = 0; i < hLength - 2; ++i)
        canvas.set(barRow, hLeft + 1 + i, Glyph::Track, kBarFore, kBack);
    if (hLength > 2)
        canvas.set(
            barRow,
            hLeft + 1 + thumbAt(left_, std::max(1, columns() - shownColumns_ + 1), hLength - 2),
            Glyph::Thumb, kBarFore, kBack);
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
    const int barCol = area.right() - 1;
    const int barRow = area.bottom() - 1;
    if (col == barCol && row > area.top && row < barRow) {
        const int vTop = area.top + 1;
        if (row == vTop)
            scrollTo(top_ - 1, left_);
        else if (row == vTop + shownRows_ - 1)
            scrollTo(top_ + 1, left_);
        else
            scrollTo(row < vTop + shownRows_ / 2 ? top_ - shownRows_ : top_ + shownRows_, left_);
        return;
    }
    const int hLeft = area.left + kRowHeadWidth;
    if (row == barRow && col >= hLeft && col < barCol) {
        if (col == hLeft)
            scrollTo(top_, left_ - 1);
        else if (col == barCol - 1)
            scrollTo(top_, left_ + 1);
        else
            scrollTo(top_,
                     col < (hLeft + barCol) / 2 ? left_ - shownColumns_ : left_ + shownColumns_);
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
