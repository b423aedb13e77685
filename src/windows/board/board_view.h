#pragma once
// The Draft Board's grid: rounds as rows, teams as columns in draft order,
// each cell the pick's list name and position in its category's colour, the
// turn in progress marked, a cursor cell, and scroll bars of its own. It
// drives a PaintBox and reads what it shows afresh at every paint, so a
// board left open follows the draft.
#include <functional>
#include <string>
#include <vector>

#include "engine/outputs/draft_board.h"
#include "engine/run/draft_observer.h"
#include "engine/run/draft_settings.h"
#include "ui/base/rect.h"
#include "ui/controls/scroll_track.h"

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

    explicit BoardView(BoardFeed feed) : feed_(std::move(feed)) {}

    // Hooks the box; cursorMoved runs after every move of the cursor.
    void attach(PaintBox& box, std::function<void()> cursorMoved);
    // The cursor on the pick being made (else the last pick made, else the
    // first cell), scrolled into view.
    void reset();

    int cursorRound() const { return round_; }
    int cursorColumn() const { return column_; }
    int topRound() const { return top_; }
    int leftColumn() const { return left_; }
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
    void mouseDrag(int row, int col);
    ScrollTrack verticalBar() const;
    ScrollTrack horizontalBar() const;
    void refresh();
    DraftBoard board() const;
    bool wheel(int notches);
    void moveCursor(int round, int column);
    void scrollTo(int top, int left);
    void showCursor();
    int rounds() const { return content_.rounds; }
    // The row of the pick being made: its slot (its round outside a table).
    int turnRow() const {
        return content_.turnRound == 0 ? 0
               : content_.turnSlot > 0 ? content_.turnSlot
                                       : content_.turnRound;
    }
    int columns() const { return static_cast<int>(content_.draftOrder.size()) - 1; }

    BoardFeed feed_;
    std::function<void()> cursorMoved_;
    BoardContent content_;  // as last read
    std::vector<DraftPick> none_;
    int round_ = 1;
    int column_ = 1;
    int top_ = 1;   // first round shown
    int left_ = 1;  // first column shown
    // What the last paint had room for (the layout's box until then).
    int shownRows_ = 16;
    int shownColumns_ = 5;
    int cellWidth_ = kCellWidth;
    int cellStep() const { return cellWidth_ + 1; }
    Rect area_;  // where the last paint put the box
    // What the last mouse down took: a thumb follows the mouse while held.
    enum class Held { Nothing, VerticalThumb, HorizontalThumb };
    Held held_ = Held::Nothing;
};

}  // namespace zandrel
