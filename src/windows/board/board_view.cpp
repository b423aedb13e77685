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

constexpr int kWheelRows = 3;
constexpr Color kBack = Color::Black;
constexpr Color kTurnBack = Color::Red;         // the pick being made
constexpr Color kCursorBack = Color::DarkGray;  // the cursor while the board has not the focus
constexpr Color kBarFore = Color::LightGray;
constexpr Color kDirectionFore = Color::DarkGray;

std::string withoutTrailingBlanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace

std::string BoardView::cellText(const DraftPick& pick, int width) {
    std::string name = std::string(1, listInitial(pick.record)) + ". " +
                       withoutTrailingBlanks(listSurname(pick.record));
    name.resize(static_cast<std::size_t>(width - 3), ' ');
    return name + " " + pick.shortLabel;
}

void BoardView::attach(PaintBox& box, std::function<void()> cursorMoved) {
    cursorMoved_ = std::move(cursorMoved);
    box.onPaint = [this](Canvas& canvas, const Rect& area, bool focused) {
        paint(canvas, area, focused);
    };
    box.onKey = [this](const Event& e) { return key(e); };
    box.onMouseDown = [this](int row, int col, bool) { mouseDown(row, col); };
    box.onMouseDrag = [this](int row, int col) { mouseDrag(row, col); };
    box.onWheel = [this](int, int, int notches) { return wheel(notches); };
}

void BoardView::refresh() {
    content_ = feed_ ? feed_() : BoardContent{};
    if (content_.draftOrder.empty()) content_.draftOrder = {0};
}

DraftBoard BoardView::board() const {
    return DraftBoard(content_.draftOrder, content_.type,
                      content_.picks != nullptr ? *content_.picks : none_, content_.rounds);
}

void BoardView::reset() {
    refresh();
    const DraftBoard b = board();
    int round = 1;
    int column = 1;
    if (content_.turnRound > 0 && b.columnOf(content_.turnTeam) > 0) {
        round = turnRow();
        column = b.columnOf(content_.turnTeam);
    } else if (content_.picks != nullptr && !content_.picks->empty()) {
        const DraftPick& last = content_.picks->back();
        round = last.slot > 0 ? last.slot : last.round;
        column = std::max(1, b.columnOf(last.team));
    }
    top_ = 1;
    left_ = 1;
    moveCursor(round, column);
}

void BoardView::moveCursor(int round, int column) {
    round_ = std::clamp(round, 1, std::max(1, rounds()));
    column_ = std::clamp(column, 1, std::max(1, columns()));
    showCursor();
    if (cursorMoved_) cursorMoved_();
}

void BoardView::scrollTo(int top, int left) {
    top_ = std::clamp(top, 1, std::max(1, rounds() - shownRows_ + 1));
    left_ = std::clamp(left, 1, std::max(1, columns() - shownColumns_ + 1));
}

void BoardView::showCursor() {
    int top = top_;
    int left = left_;
    if (round_ < top) top = round_;
    if (round_ >= top + shownRows_) top = round_ - shownRows_ + 1;
    if (column_ < left) left = column_;
    if (column_ >= left + shownColumns_) left = column_ - shownColumns_ + 1;
    scrollTo(top, left);
}

std::string BoardView::cursorText() const {
    if (columns() < 1) return "No draft is running.";
    const DraftBoard b = board();
    const int team = b.teamAt(column_);
    const std::string& name = content_.teamNames.at(static_cast<std::size_t>(team));
    const DraftPick* pick = b.cell(round_, column_);
    if (pick == nullptr) {
        const bool now = turnRow() == round_ && content_.turnTeam == team;
        // With picks swapped or kept a row is a roster slot, not a round.
        return (content_.customised ? "Slot " : "Round ") + std::to_string(round_) + ", " + name +
               ": " + (now ? "picking now" : "no pick yet");
    }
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
    return text + "\r" + pick->reason;
}

void BoardView::paint(Canvas& canvas, const Rect& area, bool focused) {
    refresh();
    area_ = area;
    shownRows_ = std::max(1, area.height - 2);
    // The scroll bar takes the column of the gap the last cell does without.
    cellWidth_ = kCellWidth;
    if (area.width > kScreenCols - 2 && columns() > 0)
        cellWidth_ =
            std::clamp((area.width - kRowHeadWidth - 1) / columns() - 1, kCellWidth, kWidestCell);
    shownColumns_ = std::max(1, (area.width - kRowHeadWidth) / cellStep());
    scrollTo(top_, left_);
    if (columns() < 1) {
        canvas.text(area.top + 1, area.left + 1, "No draft is running.", Color::LightGray, kBack);
        return;
    }
    const DraftBoard b = board();
    // The direction arrows, for a type that reverses rounds; none where the
    // rows are roster slots, whose picks come from any round.
    const bool snake = content_.type != DraftType::Standard && !content_.customised;
    const int lastColumn = std::min(columns(), left_ + shownColumns_ - 1);
    const int lastRound = std::min(rounds(), top_ + shownRows_ - 1);

    canvas.text(area.top, area.left, content_.customised ? "Slt" : "Rnd", Color::LightGray, kBack);
    for (int c = left_; c <= lastColumn; ++c) {
        const int x = area.left + kRowHeadWidth + (c - left_) * cellStep();
        const auto team = static_cast<std::size_t>(b.teamAt(c));
        std::string name = content_.teamNames.at(team);
        const bool human = team < content_.humanOwned.size() && content_.humanOwned[team];
        // A human-owned team's mark stands after its name, cut to make room.
        if (human) name.resize(std::min<std::size_t>(name.size(), cellWidth_ - 1));
        canvas.text(area.top, x, name, c == column_ ? Color::Yellow : Color::White, kBack,
                    cellWidth_);
        if (human)
            canvas.text(area.top, x + static_cast<int>(name.size()), kHumanMark, kHumanMarkColor,
                        kBack);
    }
    for (int r = top_; r <= lastRound; ++r) {
        const int y = area.top + 1 + (r - top_);
        const bool backward = b.runsBackward(r);
        std::string head = std::to_string(r);
        head.insert(0, std::size_t(3) - std::min<std::size_t>(3, head.size()), ' ');
        canvas.text(y, area.left, head, r == round_ ? Color::Yellow : Color::LightGray, kBack);
        // Which way the round's picks run.
        if (snake)
            canvas.set(y, area.left + 3, backward ? Glyph::ArrowLeft : Glyph::ArrowRight,
                       Color::White, kBack);
        for (int c = left_; c <= lastColumn; ++c) {
            const int x = area.left + kRowHeadWidth + (c - left_) * cellStep();
            const DraftPick* pick = b.cell(r, c);
            const bool turn = turnRow() == r && content_.turnTeam == b.teamAt(c);
            std::string text(static_cast<std::size_t>(cellWidth_), ' ');
            Color fore = Color::LightGray;
            if (pick != nullptr) {
                text = cellText(*pick, cellWidth_);
                // The blank between name and position marks a keeper or a swapped pick.
                if (pick->keeper || pick->swapped)
                    text[static_cast<std::size_t>(cellWidth_ - 3)] = pick->keeper ? '*' : '+';
                fore = kCategoryColors[static_cast<std::size_t>(
                    positionCategory(pick->record.positionCode()))];
            } else if (turn) {
                text = " picking now ";
                text.resize(static_cast<std::size_t>(cellWidth_), ' ');
                fore = Color::Yellow;
            }
            Color back = turn ? kTurnBack : kBack;
            if (r == round_ && c == column_) {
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

    // The scroll bars, arrows, track and thumb all in the bar's colours.
    const ColorPair bar{kBarFore, kBack};
    verticalBar().paint(canvas, {bar, bar, bar});
    horizontalBar().paint(canvas, {bar, bar, bar});
}

// Down the right edge, beside the rounds; its positions are the first round shown.
ScrollTrack BoardView::verticalBar() const {
    const int maxTop = std::max(1, rounds() - shownRows_ + 1);
    return ScrollTrack(ScrollTrack::Axis::Vertical, area_.top + 1, area_.right() - 1, shownRows_,
                       top_ - 1, maxTop - 1);
}

// Along the bottom, under the columns; its positions are the first column shown.
ScrollTrack BoardView::horizontalBar() const {
    const int hLeft = area_.left + kRowHeadWidth;
    const int maxLeft = std::max(1, columns() - shownColumns_ + 1);
    return ScrollTrack(ScrollTrack::Axis::Horizontal, area_.bottom() - 1, hLeft,
                       area_.right() - 1 - hLeft, left_ - 1, maxLeft - 1);
}

void BoardView::mouseDrag(int row, int col) {
    if (held_ == Held::VerticalThumb)
        scrollTo(1 + static_cast<int>(verticalBar().positionAt(row, col)), left_);
    else if (held_ == Held::HorizontalThumb)
        scrollTo(top_, 1 + static_cast<int>(horizontalBar().positionAt(row, col)));
}

bool BoardView::key(const Event& e) {
    if (e.alt) return false;
    switch (e.key) {
        case Key::Up:
            moveCursor(round_ - 1, column_);
            return true;
        case Key::Down:
            moveCursor(round_ + 1, column_);
            return true;
        case Key::Left:
            moveCursor(round_, column_ - 1);
            return true;
        case Key::Right:
            moveCursor(round_, column_ + 1);
            return true;
        case Key::PageUp:
            scrollTo(top_ - shownRows_, left_);
            moveCursor(round_ - shownRows_, column_);
            return true;
        case Key::PageDown:
            scrollTo(top_ + shownRows_, left_);
            moveCursor(round_ + shownRows_, column_);
            return true;
        case Key::Home:
            moveCursor(1, column_);
            return true;
        case Key::End:
            moveCursor(rounds(), column_);
            return true;
        default:
            break;
    }
    // The human mark goes to the next human-owned team's column; a letter to
    // the next team whose name starts with it (a letter no team starts with
    // is left to the window, Exit's among them).
    const bool mine = e.key == kHumanMark[0];
    const bool letter = e.key > ' ' && e.key < 128 && std::isalpha(e.key);
    if (!mine && !letter) return false;
    for (int step = 1; step <= columns(); ++step) {
        const int c = (column_ - 1 + step) % columns() + 1;
        const auto team = static_cast<std::size_t>(board().teamAt(c));
        const std::string& name = content_.teamNames.at(team);
        const bool match =
            mine ? team < content_.humanOwned.size() && content_.humanOwned[team]
                 : !name.empty() &&
                       std::tolower(static_cast<unsigned char>(name[0])) == std::tolower(e.key);
        if (!match) continue;
        moveCursor(round_, c);
        return true;
    }
    return mine;
}

void BoardView::mouseDown(int row, int col) {
    const Rect& area = area_;
    const int barRow = area.bottom() - 1;
    const int hLeft = area.left + kRowHeadWidth;
    held_ = Held::Nothing;
    const ScrollPart vertical = verticalBar().partAt(row, col);
    if (vertical != ScrollPart::None) {
        if (vertical == ScrollPart::Thumb) held_ = Held::VerticalThumb;
        scrollTo(top_ + scrollDelta(vertical, 1, shownRows_), left_);
        return;
    }
    const ScrollPart horizontal = horizontalBar().partAt(row, col);
    if (horizontal != ScrollPart::None) {
        if (horizontal == ScrollPart::Thumb) held_ = Held::HorizontalThumb;
        scrollTo(top_, left_ + scrollDelta(horizontal, 1, shownColumns_));
        return;
    }
    if (col < hLeft || row >= barRow) return;
    const int column = left_ + (col - hLeft) / cellStep();
    if (column > columns() || column >= left_ + shownColumns_) return;
    // The header row picks a column and keeps the round.
    const int round = row == area.top ? round_ : top_ + (row - area.top - 1);
    if (round > rounds()) return;
    moveCursor(round, column);
}

bool BoardView::wheel(int notches) {
    scrollTo(top_ + notches * kWheelRows, left_);
    return true;
}

}  // namespace zandrel
