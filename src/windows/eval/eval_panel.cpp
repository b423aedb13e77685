/*
 * Finds room for a panel beside or below the main screen and paints a heading and a scrolling
 * player list there. The content is pulled through the PanelFeed callbacks at each paint, so the
 * panel stores only its scroll position, the last selection and count, and the geometry of the
 * last paint. Mouse and wheel handling rely on that geometry; a click is passed to the feed's
 * chosen callback, and the next paint picks up the selection from the feed.
 */
#include "windows/eval/eval_panel.h"

#include <algorithm>

#include "ui/base/canvas.h"
#include "ui/base/cell_buffer.h"
#include "ui/controls/paint_box.h"
#include "ui/controls/scroll_track.h"

namespace zandrel {

namespace {

constexpr Color kBack = Color::Blue;
constexpr Color kFore = Color::White;
constexpr Color kHeadFore = Color::Yellow;
constexpr Color kDimFore = Color::DarkGray;
constexpr char kQueuedMark = '*';

// Cuts as well as pads: "Player" at width 4 gives "Play", and a width of 0 or less gives an empty
// string.
std::string padded(std::string text, int width) {
    text.resize(static_cast<std::size_t>(std::max(0, width)), ' ');
    return text;
}

// A text that is too long keeps its left part: "12345" at width 3 gives "123". The width must not
// be negative, as it is converted to an unsigned size.
std::string rightAligned(const std::string& text, int width) {
    const auto w = static_cast<std::size_t>(width);
    return text.size() >= w ? text.substr(0, w) : std::string(w - text.size(), ' ') + text;
}

// The columns after the name, each after a blank.
std::string columns(const std::string& position, const std::string& years, const std::string& score,
                    const std::string& chance) {
    // Takes 1 + 3 + 1 + 3 + 1 + 6 + 1 + 4 = 20 cells, the same for the head and the player rows,
    // which keeps them aligned.
    return " " + padded(position, 3) + " " + rightAligned(years, 3) + " " + rightAligned(score, 6) +
           " " + rightAligned(chance, 4);
}

}  // namespace

// The space to the right is preferred and used at full height; the strip below is tried next, and
// an empty Rect means neither is large enough.
Rect EvalPanel::placeOn(int rows, int cols) {
    if (cols - kScreenCols >= kNarrowest)
        return {0, kScreenCols, rows, std::min(cols - kScreenCols, kWidest)};
    if (rows - kScreenRows >= kFewestRows) return {kScreenRows, 0, rows - kScreenRows, kScreenCols};
    return {};
}

std::vector<std::string> EvalPanel::wrapNeeds(const std::string& needs, int width) {
    // "Needs: QB 1  RB 2": the categories stand two blanks apart, and a
    // continued line starts under the first of them.
    const std::string gap = "  ";
    // In "Needs: QB 1  RB 2" the first blank is at 6, so the indent is 7. At width 12, "Needs: QB
    // 1" takes 11 cells and "RB 2" would make it 17, so it moves to a second line. An item wider
    // than the line is not split.
    const std::size_t first = needs.find(' ');
    const std::string indent(first == std::string::npos ? 0 : first + 1, ' ');
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < needs.size()) {
        std::size_t end = needs.find(gap, at);
        if (end == std::string::npos) end = needs.size();
        const std::string item = needs.substr(at, end - at);
        if (line.empty())
            line = item;
        else if (static_cast<int>(line.size() + gap.size() + item.size()) <= width)
            line += gap + item;
        else {
            lines.push_back(line);
            line = indent + item;
        }
        at = end == needs.size() ? end : end + gap.size();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void EvalPanel::attach(PaintBox& box, PanelFeed feed) {
    feed_ = std::move(feed);
    top_ = 0;
    // Differs from the -1 that paint() uses for no selection, so the first paint sees a change and
    // brings the selection into view.
    lastSelected_ = -2;
    lastCount_ = -1;
    // The handlers hold this, so the panel must outlive their use by the box.
    box.onPaint = [this](Canvas& canvas, const Rect& area, bool) { paint(canvas, area); };
    box.onMouseDown = [this](int row, int col, bool doubleClick) {
        mouseDown(row, col, doubleClick);
    };
    box.onWheel = [this](int, int, int notches) { return wheel(notches); };
}

void EvalPanel::scrollTo(int top, int count) {
    // With 10 lines and 4 shown, top_ stays within 0..6; a list shorter than the panel is held at
    // 0.
    top_ = std::clamp(top, 0, std::max(0, count - shownLines_));
}

void EvalPanel::paint(Canvas& canvas, const Rect& area) {
    area_ = area;
    canvas.fill(area, ' ', kFore, kBack);
    const int width = area.width;
    int row = area.top;
    auto put = [&](const std::string& text, Color fore) {
        if (row < area.bottom()) canvas.text(row, area.left, text, fore, kBack, width);
        // Counts even when the text falls below the area, so listTop_ stays right and shownLines_
        // drops to 0 in a panel too low for the list.
        ++row;
    };
    if (feed_.heading)
        for (const std::string& line : feed_.heading(width)) put(line, kFore);
    ++row;
    nameWidth_ = std::clamp(width - kFixedWidth, 0, kLongestName);
    put(" " + padded("Player", nameWidth_) + columns("Pos", "Yrs", "Score", "Next"), kHeadFore);
    listTop_ = row;
    // The last row counts the lines.
    shownLines_ = std::max(0, area.bottom() - 1 - listTop_);

    const int count = feed_.lineCount ? feed_.lineCount() : 0;
    const int selected = feed_.selected ? feed_.selected() : -1;
    // A new list starts at its top; a selection moved elsewhere (in the list
    // box, or by a click here) is brought into view, the least scroll that
    // does it. The wheel scrolls without moving it.
    if (count != lastCount_ || (selected < 0 && lastSelected_ >= 0)) top_ = 0;
    if (selected != lastSelected_ || count != lastCount_) {
        if (selected >= 0 && selected < top_) top_ = selected;
        if (selected >= top_ + shownLines_) top_ = selected - shownLines_ + 1;
    }
    lastSelected_ = selected;
    lastCount_ = count;
    // Needed even when nothing changed in the list, as a resized area alters shownLines_ and with
    // it the highest valid top_.
    scrollTo(top_, count);

    if (count == 0) {
        put(" No Players In This List", kFore);
        return;
    }
    for (int i = 0; i < shownLines_ && top_ + i < count; ++i) {
        const int index = top_ + i;
        const PanelLine line = feed_.line(index);
        // The full name where it fits; the short name (which the narrowest
        // panel's column holds) where it does not.
        const std::string& name =
            static_cast<int>(line.name.size()) <= nameWidth_ ? line.name : line.shortName;
        const std::string text =
            std::string(1, line.queued ? kQueuedMark : ' ') + padded(name, nameWidth_) +
            columns(line.position, std::to_string(line.years), line.score, line.chance);
        ColorPair colors{line.unavailable ? kDimFore : kFore, kBack};
        // The selection's colours replace the dimmed ones of an unavailable player. A feed without
        // listFocused counts as focused.
        if (index == selected)
            colors = !feed_.listFocused || feed_.listFocused() ? focusColors(kBack)
                                                               : ColorPair{kBack, kFore};
        // Padded to the full width so that the selection's background covers the whole row.
        canvas.text(listTop_ + i, area.left, padded(text, width), colors.fore, colors.back, width);
    }
    const int last = std::min(count, top_ + shownLines_);
    canvas.text(area.bottom() - 1, area.left,
                " Lines " + std::to_string(top_ + 1) + "-" + std::to_string(last) + " Of " +
                    std::to_string(count),
                kHeadFore, kBack, width);
}

void EvalPanel::mouseDown(int row, int col, bool doubleClick) {
    // Leaves out the heading above the list and the count row below it.
    if (!area_.contains(row, col) || row < listTop_ || row >= listTop_ + shownLines_) return;
    const int line = top_ + row - listTop_;
    const int count = feed_.lineCount ? feed_.lineCount() : 0;
    // Rows below the last line of a short list are ignored.
    if (line < count && feed_.chosen) feed_.chosen(line, doubleClick);
}

bool EvalPanel::wheel(int notches) {
    // Moves top_ alone; positive notches go towards the end of the list.
    scrollTo(top_ + notches * kWheelLines, feed_.lineCount ? feed_.lineCount() : 0);
    return true;
}

}  // namespace zandrel
