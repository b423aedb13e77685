#pragma once
// The Draft Board's grid: rounds as rows, teams as columns in draft order,
// each cell the pick's list name and position in its category's colour, the
// turn in progress marked, a cursor cell, and scroll bars of its own. It
// drives a PaintBox and reads what it shows afresh at every paint, so a
// board left open follows the draft.
#include <functional>
#include <string>
#include <vector>

#include "engine/draft/draft_observer.h"
#include "engine/draft/draft_settings.h"
#include "engine/outputs/draft_board.h"
#include "ui/base/rect.h"
#include "ui/controls/grid_scroll.h"

namespace zandrel {

class PaintBox;
class Canvas;
struct Event;

// What the board shows.
struct BoardContent {
    std::vector<int> draftOrder = {0};          // DraftOrder(1..N)
    std::vector<std::string> teamNames = {""};  // TeamName(1..N)
    DraftType type = DraftType::Standard;
    const std::vector<DraftPick>* picks = nullptr;
    int rounds = 45;
    int turnRound = 0;  // the pick being made; 0 when none is
    int turnTeam = 0;
    std::vector<bool> humanOwned = {false};  // by team, 1..N
    int turnSlot = 0;                        // the slot the pick being made fills (0: its round)
    bool customised = false;                 // picks were swapped or kept
};
using BoardFeed = std::function<BoardContent()>;

class BoardView {
  public:
    static constexpr int kRowHeadWidth = 5;  // " 12 " and the round's direction
    static constexpr int kCellWidth = 13;    // list name (10), blank, position (2)
    static constexpr int kCellStep = kCellWidth + 1;
    // On a terminal wider than the classic screen the cells grow, as far as
    // every column still fits, up to a list name that is never cut (initial,
    // ". " and the 12 letters of a list surname) and a team name in full.
    static constexpr int kWidestCell = 18;

    explicit BoardView(BoardFeed feed) : feed_(std::move(feed)) {
        grid_.setExtent(rounds(), columns());
    }

    // Hooks the box; cursorMoved runs after every move of the cursor.
    void attach(PaintBox& box, std::function<void()> cursorMoved);
    // The cursor on the pick being made (else the last pick made, else the
    // first cell), scrolled into view.
    void reset();

    int cursorRound() const { return grid_.row(); }
    int cursorColumn() const { return grid_.column(); }
    int topRound() const { return grid_.top(); }
    int leftColumn() const { return grid_.left(); }
    // The cursor's cell in full: round, pick, team, name, position, years,
    // the eight ratings, score, rank, and the reason on a line of its own.
    std::string cursorText() const;
    // The cell's text as the board shows it (list name and position).
    static std::string cellText(const DraftPick& pick, int width = kCellWidth);
    // The width of a cell as the last paint laid the board out.
    int cellWidth() const { return cellWidth_; }

  private:
    void paint(Canvas& canvas, const Rect& area, bool focused);
    bool key(const Event& key);
    void mouseDown(int row, int col);
    void refresh();
    DraftBoard board() const;
    int rounds() const { return content_.rounds; }
    // The row of the pick being made: its slot (its round outside a table).
    int turnRow() const {
        return content_.turnRound == 0 ? 0
               : content_.turnSlot > 0 ? content_.turnSlot
                                       : content_.turnRound;
    }
    int columns() const { return static_cast<int>(content_.draftOrder.size()) - 1; }

    BoardFeed feed_;
    BoardContent content_;  // as last read
    std::vector<DraftPick> none_;
    // Until the first paint lays it out, the layout's box.
    GridScroll grid_{kRowHeadWidth, 16, 5};
    int cellWidth_ = kCellWidth;
    int cellStep() const { return cellWidth_ + 1; }
};

}  // namespace zandrel
