#pragma once
// The Player Evaluation screen's side panel, on a terminal larger than
// 80 x 25: the players of the screen's list in full (name, position, years,
// the team's profile score, the chance he is still there at the team's next
// turn), the highlighted line in step with the list box, queued players
// marked and unavailable ones dimmed; above them the team's place in the
// draft in full words and its needs. It stands right of the classic window,
// or under it on a terminal that is only taller. It drives a PaintBox and
// reads what it shows afresh at every paint, so it follows the list as the
// list changes.
#include <functional>
#include <string>
#include <vector>

#include "ui/base/rect.h"

namespace zandrel {

class Canvas;
class PaintBox;

struct PanelLine {
    std::string name;       // first and last name as the file holds them
    std::string shortName;  // "F. Surname", the surname whole: where the name has no room
    std::string position;   // the short label
    int years = 0;
    std::string score;   // the team's profile score; "" when he has none
    std::string chance;  // "87%", "..." while worked out; "" when none
    bool queued = false;
    bool unavailable = false;  // drafted already
};

// What the panel shows, asked at every paint.
struct PanelFeed {
    // The lines above the list (the place in the draft, the needs), for a
    // panel this wide.
    std::function<std::vector<std::string>(int width)> heading;
    std::function<int()> lineCount;
    std::function<PanelLine(int line)> line;
    // The list box's highlighted line, -1 when none, and whether the box has
    // the focus (the line is drawn as the box draws it).
    std::function<int()> selected;
    std::function<bool()> listFocused;
    // A click on a line (0-based).
    std::function<void(int line, bool doubleClick)> chosen;
};

class EvalPanel {
  public:
    // Columns besides the name: the queue mark, and a blank before each of
    // position (3), years (3), score (6) and chance (4).
    static constexpr int kFixedWidth = 21;
    // The longest first and last name of a player record, with their blank.
    static constexpr int kLongestName = 27;
    // The narrowest panel shows every short name whole ("F. " and a last
    // name of up to 13 letters), the widest every name in full.
    static constexpr int kNarrowest = kFixedWidth + 16;
    static constexpr int kWidest = kFixedWidth + kLongestName;
    // Under the window: the heading lines, the column heads, a few players
    // and the line count.
    static constexpr int kFewestRows = 10;

    // Where the panel stands on a screen of this size: right of the classic
    // window when the columns there take it, else under it when the rows
    // do; an empty rectangle when neither.
    static Rect placeOn(int rows, int cols);
    // The needs line broken at its category gaps into lines of `width`.
    static std::vector<std::string> wrapNeeds(const std::string& needs, int width);

    void attach(PaintBox& box, PanelFeed feed);

    // As the last paint laid it out.
    int topLine() const { return top_; }
    int shownLines() const { return shownLines_; }
    int firstLineRow() const { return listTop_; }
    int nameWidth() const { return nameWidth_; }

  private:
    void paint(Canvas& canvas, const Rect& area);
    void mouseDown(int row, int col, bool doubleClick);
    bool wheel(int notches);
    void scrollTo(int top, int count);

    PanelFeed feed_;
    int top_ = 0;
    int lastSelected_ = -2;  // the selection the last paint showed
    int lastCount_ = -1;
    int shownLines_ = 0;
    int listTop_ = 0;  // screen row of the first player line
    int nameWidth_ = 0;
    Rect area_;
};

}  // namespace zandrel
