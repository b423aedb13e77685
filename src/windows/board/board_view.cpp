/*
 * Draws the draft as a scrolling grid and moves a cursor over it by key and mouse. Each paint
 * first pulls new content from the feed, then sizes the cells, lays out the grid and draws header,
 * rows and scroll bars from that one reading. The grid object holds cursor and scroll position,
 * while the content and the cell width stay as the last reading and paint left them. Key, mouse
 * and cursor text code works on that stored content without asking the feed again.
 */
#include "windows/board/board_view.h"

#include <algorithm>
#include <cctype>

#include "engine/decisions/pick_reason.h"
#include "league/positions.h"
#include "text/number_format.h"
#include "ui/base/canvas.h"
#include "ui/controls/paint_box.h"
#include "windows/board/board_layout.h"
#include "windows/human_mark.h"

namespace zandrel {

namespace {

constexpr Color kBack = Color::Black;
constexpr Color kTurnBack = Color::Red;         // the pick being made
constexpr Color kCursorBack = Color::DarkGray;  // the cursor while the board has not the focus
constexpr Color kBarFore = Color::LightGray;
constexpr Color kDirectionFore = Color::DarkGray;

// For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text is
// erased.
std::string withoutTrailingBlanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace

// At width 13 the name gets 10 characters, padded or cut, then come a blank and the position
// label. Width must be at least 3, or the unsigned size wraps to a huge one. Paint relies on the
// blank standing at index width - 3.
std::string BoardView::cellText(const DraftPick& pick, int width) {
    std::string name = std::string(1, listInitial(pick.record)) + ". " +
                       withoutTrailingBlanks(listSurname(pick.record));
    name.resize(static_cast<std::size_t>(width - 3), ' ');
    return name + " " + pick.shortLabel;
}

// The handlers keep a bare pointer to this view, so it must stay at its address for as long as the
// box can call them.
void BoardView::attach(PaintBox& box, std::function<void()> cursorMoved) {
    grid_.cursorMoved = std::move(cursorMoved);
    box.onPaint = [this](Canvas& canvas, const Rect& area, bool focused) {
        paint(canvas, area, focused);
    };
    box.onKey = [this](const Event& e) { return key(e); };
    box.onMouseDown = [this](int row, int col, bool) { mouseDown(row, col); };
    box.onMouseDrag = [this](int row, int col) { grid_.drag(row, col); };
    box.onWheel = [this](int, int, int notches) {
        grid_.wheel(notches);
        return true;
    };
}

void BoardView::refresh() {
    // Without a feed the content is the default one, which has no teams. The order keeps at least
    // its unused entry 0, since columns() is the size less one and would otherwise be -1.
    content_ = feed_ ? feed_() : BoardContent{};
    if (content_.draftOrder.empty()) content_.draftOrder = {0};
    grid_.setExtent(rounds(), columns());
}

// Made anew for each use from the content last read; the empty member list serves while there are
// no picks to point to.
DraftBoard BoardView::board() const {
    return DraftBoard(content_.draftOrder, content_.type,
                      content_.picks != nullptr ? *content_.picks : none_, content_.rounds);
}

void BoardView::reset() {
    refresh();
    const DraftBoard b = board();
    int round = 1;
    int column = 1;
    // A team that has no column in the draft order cannot hold the cursor, so the search then
    // falls through to the last pick.
    if (content_.turnRound > 0 && b.columnOf(content_.turnTeam) > 0) {
        round = turnRow();
        column = b.columnOf(content_.turnTeam);
    } else if (content_.picks != nullptr && !content_.picks->empty()) {
        const DraftPick& last = content_.picks->back();
        // With a pick table the row is the roster slot: a pick made in round 3 for slot 7 is shown
        // in row 7. Slot 0 means the round itself is the row.
        round = last.slot > 0 ? last.slot : last.round;
        column = std::max(1, b.columnOf(last.team));
    }
    // Back to the first cell before the cursor moves, so the opening view does not depend on
    // earlier scrolling.
    grid_.scrollTo(1, 1);
    grid_.moveCursor(round, column);
}

std::string BoardView::cursorText() const {
    // Must come before the team lookup, as without columns there is no team to ask for.
    if (columns() < 1) return "No draft is running.";
    const DraftBoard b = board();
    const int round = grid_.row();
    const int team = b.teamAt(grid_.column());
    const std::string& name = content_.teamNames.at(static_cast<std::size_t>(team));
    const DraftPick* pick = b.cell(round, grid_.column());
    if (pick == nullptr) {
        // turnRow() is 0 when no pick is being made, which matches no row, as rows count from 1.
        const bool now = turnRow() == round && content_.turnTeam == team;
        // With picks swapped or kept a row is a roster slot, not a round.
        return (content_.customised ? "Slot " : "Round ") + std::to_string(round) + ", " + name +
               ": " + (now ? "picking now" : "no pick yet");
    }
    // The order must match that of the ratings array, which is read by the same index.
    static const char* const kHeads[] = {"AC", "AG", "DI", "EN", "HA", "IN", "SP", "ST"};
    std::string text = "Round " + std::to_string(pick->round) + ", pick " +
                       std::to_string(pick->number) + ", " + pick->teamName + ": " +
                       pick->fullName + " " + pick->shortLabel + ", " +
                       std::to_string(pick->years) + " yrs;";
    for (int k = 0; k < 8; ++k)
        text += std::string(" ") + kHeads[k] + " " +
                std::to_string(pick->ratings[static_cast<std::size_t>(k)]);
    text += "; score " + shortestText(pick->score) + ", rank " + std::to_string(pick->rank);
    if (pick->swapped) text += "; a swapped pick";
    // The carriage return starts the line on which the reason stands.
    return text + "\r" + pick->reason;
}

void BoardView::paint(Canvas& canvas, const Rect& area, bool focused) {
    // Comes first because the column count, the cell width and the grid's extent below depend on
    // it.
    refresh();
    // The scroll bar takes the column of the gap the last cell does without.
    cellWidth_ = kCellWidth;
    // Each column costs its cell plus a gap. With 158 columns of space and 10 teams, 152 / 10 is
    // 15, less the gap 14, so cells are 14 wide; 8 teams give 18, the widest. With many teams the
    // result is held at 13 and the board scrolls sideways. The test for columns also prevents a
    // division by zero.
    if (area.width > kScreenCols - 2 && columns() > 0)
        cellWidth_ =
            std::clamp((area.width - kRowHeadWidth - 1) / columns() - 1, kCellWidth, kWidestCell);
    // Has to precede the questions about visible rows, columns and their places, which depend on
    // this area and step.
    grid_.layOut(area, cellStep());
    if (columns() < 1) {
        canvas.text(area.top + 1, area.left + 1, "No draft is running.", Color::LightGray, kBack);
        return;
    }
    const DraftBoard b = board();
    // The direction arrows, for a type that reverses rounds; none where the
    // rows are roster slots, whose picks come from any round.
    const bool snake = content_.type != DraftType::Standard && !content_.customised;
    const int lastColumn = grid_.lastColumn();

    canvas.text(area.top, area.left, content_.customised ? "Slt" : "Rnd", Color::LightGray, kBack);
    for (int c = grid_.left(); c <= lastColumn; ++c) {
        const int x = grid_.columnAt(c);
        const auto team = static_cast<std::size_t>(b.teamAt(c));
        std::string name = content_.teamNames.at(team);
        // The size test lets a feed give a shorter ownership list; teams beyond its end count as
        // not human-owned.
        const bool human = team < content_.humanOwned.size() && content_.humanOwned[team];
        // A human-owned team's mark stands after its name, cut to make room.
        if (human) name.resize(std::min<std::size_t>(name.size(), cellWidth_ - 1));
        canvas.text(area.top, x, name, c == grid_.column() ? Color::Yellow : Color::White, kBack,
                    cellWidth_);
        if (human)
            canvas.text(area.top, x + static_cast<int>(name.size()), kHumanMark, kHumanMarkColor,
                        kBack);
    }
    for (int r = grid_.top(); r <= grid_.lastRow(); ++r) {
        const int y = grid_.rowAt(r);
        const bool backward = b.runsBackward(r);
        std::string head = std::to_string(r);
        // Right-aligns the number in three places: 7 gets two blanks, 45 gets one. The inner
        // minimum keeps the unsigned subtraction from wrapping for longer numbers.
        head.insert(0, std::size_t(3) - std::min<std::size_t>(3, head.size()), ' ');
        canvas.text(y, area.left, head, r == grid_.row() ? Color::Yellow : Color::LightGray, kBack);
        // Which way the round's picks run.
        if (snake)
            canvas.set(y, area.left + 3, backward ? Glyph::ArrowLeft : Glyph::ArrowRight,
                       Color::White, kBack);
        for (int c = grid_.left(); c <= lastColumn; ++c) {
            const int x = grid_.columnAt(c);
            const DraftPick* pick = b.cell(r, c);
            const bool turn = turnRow() == r && content_.turnTeam == b.teamAt(c);
            std::string text(static_cast<std::size_t>(cellWidth_), ' ');
            Color fore = Color::LightGray;
            if (pick != nullptr) {
                // A pick that is both keeper and swapped shows the asterisk, as the keeper test
                // decides the mark.
                text = cellText(*pick, cellWidth_);
                // The blank between name and position marks a keeper or a swapped pick.
                if (pick->keeper || pick->swapped)
                    text[static_cast<std::size_t>(cellWidth_ - 3)] = pick->keeper ? '*' : '+';
                fore = kCategoryColors[static_cast<std::size_t>(
                    positionCategory(pick->record.positionCode()))];
            } else if (turn) {
                // Exactly 13 characters, the narrowest cell, so the resize only ever adds blanks.
                text = " picking now ";
                text.resize(static_cast<std::size_t>(cellWidth_), ' ');
                fore = Color::Yellow;
            }
            // The cursor is applied after this and wins: on the turn's cell its background
            // replaces the red. Without the focus only the background changes, and the category
            // colour stays readable.
            Color back = turn ? kTurnBack : kBack;
            if (r == grid_.row() && c == grid_.column()) {
                const ColorPair look = focusColors(kBack);
                if (focused) {
                    fore = look.fore;
                    back = look.back;
                } else {
                    back = kCursorBack;
                }
            }
            canvas.text(y, x, text, fore, back, cellWidth_);
            // The gap shows the direction too, between this cell and the next.
            if (snake && c < lastColumn)
                canvas.set(y, x + cellWidth_, backward ? Glyph::ArrowLeft : Glyph::ArrowRight,
                           kDirectionFore, kBack);
        }
    }

    grid_.paintBars(canvas, kBarFore, kBack);
}

bool BoardView::key(const Event& e) {
    // The grid gets the first chance at a key, so a letter search sees only what navigation left
    // over.
    if (grid_.navigate(e)) return true;
    if (e.alt) return false;
    // The human mark goes to the next human-owned team's column; a letter to
    // the next team whose name starts with it (a letter no team starts with
    // is left to the window, Exit's among them).
    const bool mine = e.key == kHumanMark[0];
    // The range is tested first because isalpha is undefined for values that do not fit an
    // unsigned char.
    const bool letter = e.key > ' ' && e.key < 128 && std::isalpha(e.key);
    if (!mine && !letter) return false;
    for (int step = 1; step <= columns(); ++step) {
        // Searches rightwards and wraps: from column 3 of 4 the steps visit 4, 1, 2 and finally 3
        // again. A sole match under the cursor therefore still counts as handled.
        const int c = (grid_.column() - 1 + step) % columns() + 1;
        const auto team = static_cast<std::size_t>(board().teamAt(c));
        const std::string& name = content_.teamNames.at(team);
        const bool match =
            mine ? team < content_.humanOwned.size() && content_.humanOwned[team]
                 : !name.empty() &&
                       std::tolower(static_cast<unsigned char>(name[0])) == std::tolower(e.key);
        if (!match) continue;
        grid_.moveCursor(grid_.row(), c);
        return true;
    }
    // The human mark is used up even when no team matches, while an unmatched letter is passed on.
    return mine;
}

void BoardView::mouseDown(int row, int col) {
    // The scroll bars are asked first, so a press on them never moves the cursor as a cell click.
    if (grid_.pressBars(row, col)) return;
    const auto cell = grid_.cellAt(row, col);
    if (!cell) return;
    // The header row picks a column and keeps the round.
    grid_.moveCursor(cell->row == 0 ? grid_.row() : cell->row, cell->column);
}

}  // namespace zandrel
