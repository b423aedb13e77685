/*
 * Draws characters, filled areas, text, frames and captions into a CellBuffer through a clip
 * rectangle. The drawing here ends in set, which tests each cell, or in fill, which clips the
 * whole area once; text, box and caption build on set and may be given places partly outside the
 * clip. The clip is cut to the buffer's size only at construction, so a canvas must not be kept
 * across a resize that shrinks the buffer.
 */
#include "ui/base/canvas.h"

#include <algorithm>

namespace zandrel {

Canvas::Canvas(CellBuffer& buffer, Rect clip)
    : buffer_(buffer), clip_(clip.intersect({0, 0, buffer.rows(), buffer.cols()})) {}

Canvas Canvas::clipped(const Rect& to) const { return Canvas(buffer_, clip_.intersect(to)); }

void Canvas::set(int row, int col, std::uint8_t ch, Color fore, Color back) {
    if (!clip_.contains(row, col)) return;
    buffer_.at(row, col) = Cell{ch, fore, back};
}

void Canvas::fill(const Rect& area, std::uint8_t ch, Color fore, Color back) {
    // Clipped once (the clip lies inside the buffer), then each row is one
    // run of cells.
    const Rect r = area.intersect(clip_);
    if (r.empty()) return;
    const Cell cell{ch, fore, back};
    for (int row = r.top; row < r.bottom(); ++row) {
        // Cells of one row are adjacent in the buffer, so the pointer may run across r.width of
        // them.
        Cell* first = &buffer_.at(row, r.left);
        std::fill(first, first + r.width, cell);
    }
}

// Clipping is per cell: text starting left of the clip still shows its later characters in their
// places. A maxWidth of 0 writes nothing.
void Canvas::text(int row, int col, const std::string& text, Color fore, Color back, int maxWidth) {
    int n = static_cast<int>(text.size());
    if (maxWidth >= 0 && maxWidth < n) n = maxWidth;
    for (int i = 0; i < n; ++i) set(row, col + i, static_cast<std::uint8_t>(text[i]), fore, back);
}

void Canvas::box(const Rect& area, ControlBorder style, Color fore, Color back) {
    if (style == ControlBorder::None || area.empty()) return;
    const bool dbl = style == ControlBorder::Double;
    const std::uint8_t h = dbl ? Glyph::HLine2 : Glyph::HLine;
    const std::uint8_t v = dbl ? Glyph::VLine2 : Glyph::VLine;
    // bottom() and right() are one past the area, so b and r are its last row and column: left 2,
    // width 5 gives r = 6, with the horizontal line on columns 3 to 5 and corners at 2 and 6.
    const int b = area.bottom() - 1;
    const int r = area.right() - 1;
    for (int c = area.left + 1; c < r; ++c) {
        set(area.top, c, h, fore, back);
        set(b, c, h, fore, back);
    }
    for (int row = area.top + 1; row < b; ++row) {
        set(row, area.left, v, fore, back);
        set(row, r, v, fore, back);
    }
    set(area.top, area.left, dbl ? Glyph::TopLeft2 : Glyph::TopLeft, fore, back);
    set(area.top, r, dbl ? Glyph::TopRight2 : Glyph::TopRight, fore, back);
    set(b, area.left, dbl ? Glyph::BottomLeft2 : Glyph::BottomLeft, fore, back);
    set(b, r, dbl ? Glyph::BottomRight2 : Glyph::BottomRight, fore, back);
}

void Canvas::caption(int row, int col, const AccessCaption& caption, Color fore, Color back,
                     int maxWidth, bool showAccess) {
    text(row, col, caption.shown, fore, back, maxWidth);
    const int pos = caption.accessPos;
    // The letter is painted over the text just written, so one cut off by maxWidth must be
    // skipped: with maxWidth 3, position 3 is not drawn.
    if (showAccess && pos >= 0 && (maxWidth < 0 || pos < maxWidth))
        set(row, col + pos, static_cast<std::uint8_t>(caption.shown[pos]), accessKeyColor(back),
            back);
}

ColorPair focusColors(Color back) {
    // LightCyan counts as Cyan here; the usual cyan highlight would not stand out on either.
    return baseColor(back) == Color::Cyan ? ColorPair{Color::White, Color::Blue}
                                          : ColorPair{Color::Black, Color::Cyan};
}

Color accessKeyColor(Color back) {
    // Bright red reads on the green, white, cyan and blue backgrounds the
    // windows use; on red ones it would vanish, so yellow there.
    const Color base = baseColor(back);
    return base == Color::Red || base == Color::Magenta ? Color::Yellow : Color::LightRed;
}

}  // namespace zandrel
