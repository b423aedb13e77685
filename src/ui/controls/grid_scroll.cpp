/*
 * Keeps a scrolled view of a grid in step with a cursor cell and two scroll bars. Each paint calls
 * layOut first, because the bars, the hit tests and the scroll limits are all worked out from the
 * box and counts it stores. Cursor moves go through moveCursor, which scrolls the cell into view,
 * while the bars, drag and wheel go straight to scrollTo and may leave the cursor out of sight.
 * Every change of the first row or column shown ends in scrollTo, which holds the limits.
 */
#include "ui/controls/grid_scroll.h"

#include <algorithm>

namespace zandrel {

void GridScroll::setExtent(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
}

void GridScroll::layOut(const Rect& area, int cellStep) {
    area_ = area;
    cellStep_ = std::max(1, cellStep);
    // The heading row and the horizontal bar's row take two; at least one row counts as shown, so
    // paging moves even in a tiny box.
    shownRows_ = std::max(1, area.height - 2);
    shownColumns_ = std::max(1, (area.width - rowHeadWidth_) / cellStep_);
    scrollTo(top_, left_);
}

int GridScroll::lastRow() const { return std::min(rows_, top_ + shownRows_ - 1); }

int GridScroll::lastColumn() const { return std::min(columns_, left_ + shownColumns_ - 1); }

// An empty grid keeps its cursor at 1, 1. The callback runs last, with the view already scrolled,
// and also when clamping has left the cursor where it was.
void GridScroll::moveCursor(int row, int column) {
    row_ = std::clamp(row, 1, std::max(1, rows_));
    column_ = std::clamp(column, 1, std::max(1, columns_));
    showCursor();
    if (cursorMoved) cursorMoved();
}

void GridScroll::scrollTo(int top, int left) {
    // The last page stays full: 50 rows with 10 shown stop at top 41. A grid that fits entirely
    // stays at 1.
    top_ = std::clamp(top, 1, std::max(1, rows_ - shownRows_ + 1));
    left_ = std::clamp(left, 1, std::max(1, columns_ - shownColumns_ + 1));
}

void GridScroll::showCursor() {
    int top = top_;
    int left = left_;
    if (row_ < top) top = row_;
    // Scrolls just far enough: with 10 rows shown from 1, a cursor on row 15 gives top 6.
    if (row_ >= top + shownRows_) top = row_ - shownRows_ + 1;
    if (column_ < left) left = column_;
    if (column_ >= left + shownColumns_) left = column_ - shownColumns_ + 1;
    scrollTo(top, left);
}

bool GridScroll::navigate(const Event& e) {
    if (e.alt) return false;
    switch (e.key) {
        case Key::Up:
            moveCursor(row_ - 1, column_);
            return true;
        case Key::Down:
            moveCursor(row_ + 1, column_);
            return true;
        case Key::Left:
            moveCursor(row_, column_ - 1);
            return true;
        case Key::Right:
            moveCursor(row_, column_ + 1);
            return true;
        case Key::PageUp:
            // Scrolling before moving keeps the cursor on the same screen row where there is room:
            // with 10 rows shown, PgDn from top 1, row 3 gives top 11, row 13. Moving alone would
            // scroll only to top 4.
            scrollTo(top_ - shownRows_, left_);
            moveCursor(row_ - shownRows_, column_);
            return true;
        case Key::PageDown:
            scrollTo(top_ + shownRows_, left_);
            moveCursor(row_ + shownRows_, column_);
            return true;
        case Key::Home:
            moveCursor(1, column_);
            return true;
        case Key::End:
            moveCursor(rows_, column_);
            return true;
        default:
            return false;
    }
}

// Down the right edge, beside the rows; its positions are the first row shown.
ScrollTrack GridScroll::verticalBar() const {
    // The bar counts from 0 and the grid from 1, hence the subtractions here and the 1 added back
    // in drag.
    const int maxTop = std::max(1, rows_ - shownRows_ + 1);
    return ScrollTrack(ScrollTrack::Axis::Vertical, area_.top + 1, area_.right() - 1, shownRows_,
                       top_ - 1, maxTop - 1);
}

// Along the bottom, under the columns; its positions are the first column shown.
ScrollTrack GridScroll::horizontalBar() const {
    const int hLeft = area_.left + rowHeadWidth_;
    const int maxLeft = std::max(1, columns_ - shownColumns_ + 1);
    return ScrollTrack(ScrollTrack::Axis::Horizontal, area_.bottom() - 1, hLeft,
                       area_.right() - 1 - hLeft, left_ - 1, maxLeft - 1);
}

bool GridScroll::pressBars(int row, int col) {
    held_ = Held::Nothing;
    const ScrollPart vertical = verticalBar().partAt(row, col);
    if (vertical != ScrollPart::None) {
        if (vertical == ScrollPart::Thumb) held_ = Held::VerticalThumb;
        scrollTo(top_ + scrollDelta(vertical, 1, shownRows_), left_);
        return true;
    }
    const ScrollPart horizontal = horizontalBar().partAt(row, col);
    if (horizontal != ScrollPart::None) {
        if (horizontal == ScrollPart::Thumb) held_ = Held::HorizontalThumb;
        scrollTo(top_, left_ + scrollDelta(horizontal, 1, shownColumns_));
        return true;
    }
    return false;
}

void GridScroll::drag(int row, int col) {
    if (held_ == Held::VerticalThumb)
        scrollTo(1 + static_cast<int>(verticalBar().positionAt(row, col)), left_);
    else if (held_ == Held::HorizontalThumb)
        scrollTo(top_, 1 + static_cast<int>(horizontalBar().positionAt(row, col)));
}

std::optional<GridScroll::Cell> GridScroll::cellAt(int row, int col) const {
    const int hLeft = area_.left + rowHeadWidth_;
    if (col < hLeft || row < area_.top || row >= area_.bottom() - 1) return std::nullopt;
    const int column = left_ + (col - hLeft) / cellStep_;
    if (column > columns_ || column >= left_ + shownColumns_) return std::nullopt;
    // The heading line is row 0; the line below it is the first row shown.
    const int gridRow = row == area_.top ? 0 : top_ + (row - area_.top - 1);
    if (gridRow > rows_) return std::nullopt;
    return Cell{gridRow, column};
}

void GridScroll::paintBars(Canvas& canvas, Color fore, Color back) const {
    // The arrows, track and thumb all in the bar's colours.
    const ColorPair bar{fore, back};
    verticalBar().paint(canvas, {bar, bar, bar});
    horizontalBar().paint(canvas, {bar, bar, bar});
}

}  // namespace zandrel
