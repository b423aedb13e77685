#include "ui/controls/scroll_track.h"

#include <algorithm>

namespace zandrel {

int scrollDelta(ScrollPart part, int line, int page) {
    switch (part) {
        case ScrollPart::LineBack:
            return -line;
        case ScrollPart::LineForward:
            return line;
        case ScrollPart::PageBack:
            return -page;
        case ScrollPart::PageForward:
            return page;
        default:
            return 0;
    }
}

ScrollColors scrollColors(Color fore, Color back) {
    return {{back, fore}, {fore, back}, {fore, back}};
}

ScrollTrack::ScrollTrack(Axis axis, int row, int col, int length, long long position,
                         long long range)
    : axis_(axis), row_(row), col_(col), length_(length), position_(position), range_(range) {}

int ScrollTrack::thumbCell() const {
    const int track = length_ - 2;
    if (track <= 0) return -1;
    if (range_ == 0) return 1;
    // A scroll bar's positions span up to the whole int range; times the
    // track they need more than an int.
    const long long along = position_ * (track - 1) / range_;
    return 1 + static_cast<int>(std::clamp<long long>(along, 0, track - 1));
}

int ScrollTrack::cellAt(int row, int col) const {
    const bool vertical = axis_ == Axis::Vertical;
    if (vertical ? col != col_ : row != row_) return -1;
    const int cell = vertical ? row - row_ : col - col_;
    return cell >= 0 && cell < length_ ? cell : -1;
}

long long ScrollTrack::positionAt(int row, int col) const {
    const int track = length_ - 2;
    if (track <= 1 || range_ == 0) return 0;
    const int along = axis_ == Axis::Vertical ? row - row_ : col - col_;
    const int target = std::clamp(along, 1, track);
    // Held where it stands, the thumb keeps its position (a click on it
    // moves nothing, though several positions share its cell).
    if (target == thumbCell()) return position_;
    const long long cell = target - 1;
    // The least position whose thumb stands on that cell (thumbCell rounds
    // down), so the thumb lands under the mouse; worked on magnitudes, as
    // position and range may both be negative.
    const long long span = range_ < 0 ? -range_ : range_;
    const long long magnitude = (cell * span + track - 2) / (track - 1);
    return range_ < 0 ? -magnitude : magnitude;
}

ScrollPart ScrollTrack::partAt(int row, int col) const {
    const int cell = cellAt(row, col);
    if (cell < 0) return ScrollPart::None;
    if (cell == 0) return ScrollPart::LineBack;
    if (cell == length_ - 1) return ScrollPart::LineForward;
    const int thumb = thumbCell();
    if (cell < thumb) return ScrollPart::PageBack;
    if (cell > thumb) return ScrollPart::PageForward;
    return ScrollPart::Thumb;
}

void ScrollTrack::set(Canvas& canvas, int cell, std::uint8_t glyph, const ColorPair& look) const {
    if (axis_ == Axis::Vertical)
        canvas.set(row_ + cell, col_, glyph, look.fore, look.back);
    else
        canvas.set(row_, col_ + cell, glyph, look.fore, look.back);
}

void ScrollTrack::paint(Canvas& canvas, const ScrollColors& colors) const {
    if (length_ < 1) return;
    const bool vertical = axis_ == Axis::Vertical;
    set(canvas, 0, vertical ? Glyph::ArrowUp : Glyph::ArrowLeft, colors.arrows);
    if (length_ == 1) return;
    set(canvas, length_ - 1, vertical ? Glyph::ArrowDown : Glyph::ArrowRight, colors.arrows);
    for (int cell = 1; cell < length_ - 1; ++cell) set(canvas, cell, Glyph::Track, colors.track);
    const int thumb = thumbCell();
    if (thumb > 0) set(canvas, thumb, Glyph::Thumb, colors.thumb);
}

}  // namespace zandrel
