// A grid's place in the box that shows part of it: the cursor kept within
// the grid and in view, the keys, the scroll bars' clicks and thumbs, and
// which cell a click lands on.
#include "ui/controls/grid_scroll.h"

#include <gtest/gtest.h>

namespace zandrel {

namespace {

// 45 rows by 28 columns in a box of 12 x 44 at (2, 1): a 4-cell row head,
// cells 10 apart, so 10 rows and 4 columns are shown; the vertical bar in
// column 44 (rows 3 to 12), the horizontal one in row 13.
struct Grid {
    GridScroll grid{4, 10, 5};
    int moves = 0;
    Grid() {
        grid.cursorMoved = [this] { ++moves; };
        grid.setExtent(45, 28);
        grid.layOut({2, 1, 12, 44}, 10);
    }
    bool press(int key, bool alt = false) { return grid.navigate(Event::keyPress(key, alt)); }
};

TEST(GridScroll, KeysMoveTheCursorWithinTheGridAndKeepItInView) {
    Grid g;
    EXPECT_EQ(g.grid.lastRow(), 10);
    EXPECT_EQ(g.grid.lastColumn(), 4);
    struct Step {
        int key;
        int row, column, top, left;
    };
    const Step steps[] = {
        {Key::Down, 2, 1, 1, 1},       {Key::End, 45, 1, 36, 1}, {Key::PageUp, 35, 1, 26, 1},
        {Key::PageDown, 45, 1, 36, 1}, {Key::Home, 1, 1, 1, 1},  {Key::Up, 1, 1, 1, 1},
        {Key::Left, 1, 1, 1, 1},       {Key::Right, 1, 2, 1, 1},
    };
    int moves = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        EXPECT_TRUE(g.press(s.key));
        EXPECT_EQ(g.moves, ++moves);
        EXPECT_EQ(g.grid.row(), s.row);
        EXPECT_EQ(g.grid.column(), s.column);
        EXPECT_EQ(g.grid.top(), s.top);
        EXPECT_EQ(g.grid.left(), s.left);
    }
    for (int i = 0; i < 4; ++i) g.press(Key::Right);
    EXPECT_EQ(g.grid.column(), 6);
    EXPECT_EQ(g.grid.left(), 3);
    g.grid.moveCursor(99, 99);
    EXPECT_EQ(g.grid.row(), 45);
    EXPECT_EQ(g.grid.column(), 28);
    EXPECT_EQ(g.grid.top(), 36);
    EXPECT_EQ(g.grid.left(), 25);
    // Other keys, and the arrows with Alt, are the window's.
    EXPECT_FALSE(g.press(Key::Down, true));
    EXPECT_FALSE(g.press('x'));
    EXPECT_FALSE(g.press(Key::Enter));
    EXPECT_EQ(g.grid.row(), 45);
}

TEST(GridScroll, ClicksLandOnCellsTheBarsScrollAndAHeldThumbFollowsTheMouse) {
    Grid g;
    auto at = [&](int row, int col) {
        const auto cell = g.grid.cellAt(row, col);
        return cell ? std::pair{cell->row, cell->column} : std::pair{-1, -1};
    };
    EXPECT_EQ(at(2, 5), (std::pair{0, 1}));  // the header row
    EXPECT_EQ(at(3, 5), (std::pair{1, 1}));
    EXPECT_EQ(at(4, 15), (std::pair{2, 2}));
    EXPECT_EQ(at(3, 4), (std::pair{-1, -1}));    // the row head
    EXPECT_EQ(at(13, 10), (std::pair{-1, -1}));  // the horizontal bar's row

    // The down arrow scrolls a row; a cell is no bar.
    EXPECT_TRUE(g.grid.pressBars(12, 44));
    EXPECT_EQ(g.grid.top(), 2);
    EXPECT_FALSE(g.grid.pressBars(5, 20));
    EXPECT_EQ(g.grid.top(), 2);
    // The right arrow scrolls a column.
    EXPECT_TRUE(g.grid.pressBars(13, 43));
    EXPECT_EQ(g.grid.left(), 2);
    EXPECT_EQ(at(3, 5), (std::pair{2, 2}));

    // The vertical thumb, held and dragged to the bar's end, then let go by
    // a press elsewhere: a drag after that moves nothing.
    g.grid.scrollTo(1, 1);
    EXPECT_TRUE(g.grid.pressBars(4, 44));
    g.grid.drag(12, 44);
    EXPECT_EQ(g.grid.top(), 36);
    EXPECT_FALSE(g.grid.pressBars(6, 20));
    g.grid.drag(3, 44);
    EXPECT_EQ(g.grid.top(), 36);

    g.grid.wheel(2);
    EXPECT_EQ(g.grid.top(), 36);
    g.grid.wheel(-2);
    EXPECT_EQ(g.grid.top(), 30);
    // Scrolling leaves the cursor where it was.
    EXPECT_EQ(g.grid.row(), 1);
    EXPECT_EQ(g.moves, 0);
}

}  // namespace

}  // namespace zandrel
