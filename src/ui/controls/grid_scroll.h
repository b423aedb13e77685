#pragma once
// Where a grid of rows by columns stands in the box that shows part of it: a
// cursor cell, the first row and column shown, how many fit, and the scroll
// bars down the right edge and along the bottom, whose thumbs follow the
// mouse. The box's top row heads the columns and its left `rowHeadWidth`
// cells head the rows; the cells are `cellStep` apart. The Draft Board and
// the Pick Table window draw their own cells and keep their place in this.
// Rows and columns count from 1.
#include <functional>
#include <optional>

#include "ui/base/canvas.h"
#include "ui/base/event.h"
#include "ui/base/rect.h"
#include "ui/controls/scroll_track.h"

namespace zandrel {

class GridScroll {
  public:
    // Before the first paint lays it out, `shownRows` by `shownColumns` fit.
    GridScroll(int rowHeadWidth, int shownRows, int shownColumns)
        : rowHeadWidth_(rowHeadWidth), shownRows_(shownRows), shownColumns_(shownColumns) {}

    // Runs after every move of the cursor.
    std::function<void()> cursorMoved;

    // The grid's size; the place is kept within it at the next move or scroll.
    void setExtent(int rows, int columns);
    // For a paint: the box, and the cells' step across; scrolls back within
    // what now fits.
    void layOut(const Rect& area, int cellStep);

    int row() const { return row_; }
    int column() const { return column_; }
    int top() const { return top_; }
    int left() const { return left_; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // The last row and column shown.
    int lastRow() const;
    int lastColumn() const;
    // The screen row of grid row r, and column of grid column c, as laid out.
    int rowAt(int r) const { return area_.top + 1 + (r - top_); }
    int columnAt(int c) const { return area_.left + rowHeadWidth_ + (c - left_) * cellStep_; }

    // The cursor to (row, column), kept within the grid and scrolled into view.
    void moveCursor(int row, int column);
    void scrollTo(int top, int left);
    // The arrows a cell, PgUp and PgDn a box of rows, Home and End to the
    // first and last row; false for any other key (and with Alt).
    bool navigate(const Event& key);
    // A mouse down on a scroll bar scrolls (a press on a thumb holds it for
    // the drag) and is true; anywhere else it lets the thumb go and is false.
    bool pressBars(int row, int col);
    void drag(int row, int col);
    void wheel(int notches) { scrollTo(top_ + notches * kWheelLines, left_); }
    // The grid row and column of a cell of the box, the header row as row 0;
    // none outside the cells shown.
    struct Cell {
        int row;
        int column;
    };
    std::optional<Cell> cellAt(int row, int col) const;

    void paintBars(Canvas& canvas, Color fore, Color back) const;

  private:
    ScrollTrack verticalBar() const;
    ScrollTrack horizontalBar() const;
    void showCursor();

    int rowHeadWidth_;
    int rows_ = 0;
    int columns_ = 0;
    int row_ = 1;
    int column_ = 1;
    int top_ = 1;
    int left_ = 1;
    int shownRows_;
    int shownColumns_;
    int cellStep_ = 1;
    Rect area_;
    enum class Held { Nothing, VerticalThumb, HorizontalThumb };
    Held held_ = Held::Nothing;
};

}  // namespace zandrel
