#pragma once
// The cells of a scroll bar, vertical or horizontal: an arrow at each end and
// between them the track, on which the thumb stands for a position within a
// range. List boxes, open combo lists, text boxes and scroll bars all draw
// their bars and find what a click hit through this, so they look and answer
// alike.
#include "ui/base/canvas.h"
#include "ui/base/rect.h"

namespace zandrel {

// What a cell of the bar does when clicked. Back is up or left.
enum class ScrollPart { None, LineBack, LineForward, PageBack, PageForward, Thumb };

// Lines one notch of the mouse wheel scrolls.
constexpr int kWheelLines = 3;

// How far a click on the part moves: a line or a page, back being negative;
// 0 on the thumb and off the bar.
int scrollDelta(ScrollPart part, int line, int page);

struct ScrollColors {
    ColorPair arrows;
    ColorPair track;
    ColorPair thumb;
};

// The usual look on a control of these colours: the arrows in reverse.
ScrollColors scrollColors(Color fore, Color back);

class ScrollTrack {
  public:
    enum class Axis { Vertical, Horizontal };

    // A bar of `length` cells from (row, col), running down or across. The
    // thumb stands position / range of the way along the track, at its start
    // when range is 0; both may be negative together (a bar whose Min is
    // above its Max).
    ScrollTrack(Axis axis, int row, int col, int length, long long position, long long range);

    // The thumb's place along the bar (0 is the back arrow), -1 when the bar
    // is too short to have one.
    int thumbCell() const;
    ScrollPart partAt(int row, int col) const;
    // The position that puts the thumb on the track cell nearest (row, col)
    // along the bar, whichever row or column it is in: where a dragged thumb
    // goes. Cells beyond the track's ends give its ends; the thumb's own
    // cell gives the position as it is.
    long long positionAt(int row, int col) const;
    // A bar of one cell is only its back arrow, as a click on it goes back.
    void paint(Canvas& canvas, const ScrollColors& colors) const;

  private:
    // The offset of (row, col) along the bar, -1 when it is not on it.
    int cellAt(int row, int col) const;
    void set(Canvas& canvas, int cell, std::uint8_t glyph, const ColorPair& look) const;

    Axis axis_;
    int row_;
    int col_;
    int length_;
    long long position_;
    long long range_;
};

}  // namespace zandrel
