#pragma once
// The Pick Table window's grid: rounds as rows, the picks of each round as
// columns, each cell the name of the team that holds the pick, swapped
// picks and keepers marked, the pick chosen for a swap highlighted, a cursor
// cell and scroll bars of its own, as the Draft Board has them.
#include <functional>
#include <string>
#include <vector>

#include "engine/picks/pick_table.h"
#include "ui/base/rect.h"
#include "ui/controls/grid_scroll.h"

namespace zandrel {

class PaintBox;
class Canvas;
struct Event;

class PickTableView {
  public:
    static constexpr int kRowHeadWidth = 4;  // " 12 "
    static constexpr int kCellWidth = 12;    // the holder's name (10), blank, mark
    static constexpr int kCellStep = kCellWidth + 1;

    // cursorMoved after every move of the cursor; chosen on a click or Enter
    // on a cell.
    void attach(PaintBox& box, std::function<void()> cursorMoved, std::function<void()> chosen);
    // teamNames by team number 1..N (entry 0 unused).
    void setTable(PickTable table, std::vector<std::string> teamNames);

    const PickTable& table() const { return table_; }
    int cursorRound() const { return grid_.row(); }
    int cursorPick() const { return grid_.column(); }
    // The pick under the cursor (null while the table is empty).
    const TablePick* cursorCell() const;
    // Index in table().picks() of the pick chosen for a swap, -1 for none.
    int marked() const { return marked_; }
    void setMarked(int index) { marked_ = index; }
    // The cell's text: the holder's name cut to 10, a blank, the mark ("*"
    // for a keeper, "+" for a swapped pick).
    std::string cellText(const TablePick& pick) const;
    void moveCursor(int round, int pick);

  private:
    void paint(Canvas& canvas, const Rect& area, bool focused);
    bool key(const Event& key);
    void mouseDown(int row, int col, bool doubleClick);

    std::function<void()> cursorMoved_;
    std::function<void()> chosen_;
    PickTable table_;
    std::vector<std::string> names_ = {""};
    int marked_ = -1;
    GridScroll grid_{kRowHeadWidth, 10, 5};
};

}  // namespace zandrel
