/*
 * Draws the pick table as a scrolling grid and turns keys and mouse presses into cursor moves and
 * choices. The window hands over its callbacks through attach and its data through setTable;
 * painting and input then go through the paint box's handlers. Cells are addressed by round and
 * pick, both from 1, and grid_ holds the cursor and the scroll position that painting, keys and
 * mouse share. The marked pick is set from outside and here merely drawn.
 */
#include "windows/picktable/picktable_view.h"

#include <algorithm>

#include "ui/base/canvas.h"
#include "ui/controls/paint_box.h"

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
    grid_.cursorMoved = std::move(cursorMoved);
    chosen_ = std::move(chosen);
    // The handlers capture this, so the view must stay at its address for as long as the box can
    // call them.
    box.onPaint = [this](Canvas& canvas, const Rect& area, bool focused) {
        paint(canvas, area, focused);
    };
    box.onKey = [this](const Event& e) { return key(e); };
    box.onMouseDown = [this](int row, int col, bool twice) { mouseDown(row, col, twice); };
    box.onMouseDrag = [this](int row, int col) { grid_.drag(row, col); };
    box.onWheel = [this](int, int, int notches) {
        grid_.wheel(notches);
        return true;
    };
}

void PickTableView::setTable(PickTable table, std::vector<std::string> teamNames) {
    table_ = std::move(table);
    names_ = std::move(teamNames);
    // The grid gets its new extent before the old cursor position is applied again. marked_ is not
    // touched, so a caller that changes the table clears the mark itself.
    grid_.setExtent(table_.rounds(), table_.teamCount());
    moveCursor(grid_.row(), grid_.column());
}

// The pointer leads into table_, so it must not be used after the next setTable.
const TablePick* PickTableView::cursorCell() const {
    if (grid_.rows() < 1 || grid_.columns() < 1) return nullptr;
    return &table_.at(grid_.row(), grid_.column());
}

std::string PickTableView::cellText(const TablePick& pick) const {
    std::string name = pick.team >= 0 && static_cast<std::size_t>(pick.team) < names_.size()
                           ? names_[static_cast<std::size_t>(pick.team)]
                           : std::string();
    // Resizing pads as well as cuts: a name of 4 letters gets 6 blanks, so the mark stands in the
    // same column of each cell.
    name.resize(kCellWidth - 2, ' ');
    return name + " " + (pick.keeper != 0 ? "*" : pick.swapped() ? "+" : " ");
}

void PickTableView::moveCursor(int round, int pick) { grid_.moveCursor(round, pick); }

void PickTableView::paint(Canvas& canvas, const Rect& area, bool focused) {
    // The layout comes first because the visible rows and columns read below depend on the area.
    grid_.layOut(area, kCellStep);
    if (grid_.rows() < 1 || grid_.columns() < 1) return;
    canvas.text(area.top, area.left, "Rnd", Color::LightGray, kBack);
    for (int c = grid_.left(); c <= grid_.lastColumn(); ++c)
        canvas.text(area.top, grid_.columnAt(c), "Pick " + std::to_string(c),
                    c == grid_.column() ? Color::Yellow : Color::White, kBack, kCellWidth);
    for (int r = grid_.top(); r <= grid_.lastRow(); ++r) {
        const int y = grid_.rowAt(r);
        std::string head = std::to_string(r);
        // Right-aligns the number in three places: "7" gets two blanks, "12" one. The min keeps
        // the unsigned subtraction from wrapping on longer numbers.
        head.insert(0, std::size_t(3) - std::min<std::size_t>(3, head.size()), ' ');
        canvas.text(y, area.left, head, r == grid_.row() ? Color::Yellow : Color::LightGray, kBack);
        for (int c = grid_.left(); c <= grid_.lastColumn(); ++c) {
            const TablePick& pick = table_.at(r, c);
            // The same numbering as table().picks(): with 10 teams, round 2, pick 3 is (2 - 1) *
            // 10 + 3 - 1 = 12.
            const int index = (r - 1) * grid_.columns() + c - 1;
            Color fore = pick.keeper != 0 ? kKeeperFore
                         : pick.swapped() ? kSwappedFore
                                          : kPlainFore;
            Color back = index == marked_ ? kMarkedBack : kBack;
            // The cursor's background replaces the mark's where both fall on one cell. Without the
            // focus the text keeps its keeper or swap colour.
            if (r == grid_.row() && c == grid_.column()) {
                if (focused) {
                    const ColorPair look = focusColors(kBack);
                    fore = look.fore;
                    back = look.back;
                } else {
                    back = kCursorBack;
                }
            }
            canvas.text(y, grid_.columnAt(c), cellText(pick), fore, back, kCellWidth);
        }
    }
    grid_.paintBars(canvas, kBarFore, kBack);
}

// Enter and Space count as handled even on an empty table, where nothing is chosen; with Alt they
// are left to others.
bool PickTableView::key(const Event& e) {
    if (grid_.navigate(e)) return true;
    if (e.alt || (e.key != Key::Enter && e.key != ' ')) return false;
    if (chosen_ && cursorCell() != nullptr) chosen_();
    return true;
}

void PickTableView::mouseDown(int row, int col, bool doubleClick) {
    if (grid_.pressBars(row, col)) return;
    // The header row chooses nothing.
    const auto cell = grid_.cellAt(row, col);
    if (!cell || cell->row == 0) return;
    // The cursor moves before chosen_ runs, because the window's handler reads the pick from the
    // cursor.
    grid_.moveCursor(cell->row, cell->column);
    // The second press of a double click is the same click again.
    if (!doubleClick && chosen_) chosen_();
}

}  // namespace zandrel
