#pragma once
// Drawing on the CellBuffer through a clipping rectangle, so a control never
// paints outside its container.
#include <cstdint>
#include <string>

#include "ui/base/access_caption.h"
#include "ui/base/cell_buffer.h"
#include "ui/base/color.h"
#include "ui/base/layout.h"
#include "ui/base/rect.h"

namespace zandrel {

// Code page 437 glyphs the window system draws with.
namespace Glyph {
constexpr std::uint8_t HLine = 0xC4, VLine = 0xB3, TopLeft = 0xDA, TopRight = 0xBF,
                       BottomLeft = 0xC0, BottomRight = 0xD9;
constexpr std::uint8_t HLine2 = 0xCD, VLine2 = 0xBA, TopLeft2 = 0xC9, TopRight2 = 0xBB,
                       BottomLeft2 = 0xC8, BottomRight2 = 0xBC;
constexpr std::uint8_t ArrowLeft = 0x11, ArrowRight = 0x10, ArrowUp = 0x1E, ArrowDown = 0x1F;
constexpr std::uint8_t Track = 0xB0, Thumb = 0xDB, Block = 0xDB;
}  // namespace Glyph

struct ColorPair {
    Color fore;
    Color back;
};
// The look of the focused line or text area of a control on this background.
ColorPair focusColors(Color back);
// The colour of an access-key letter on this background.
Color accessKeyColor(Color back);

class Canvas {
  public:
    Canvas(CellBuffer& buffer, Rect clip);
    Canvas clipped(const Rect& to) const;  // a canvas clipped further
    const Rect& clip() const { return clip_; }
    CellBuffer& buffer() { return buffer_; }

    void set(int row, int col, std::uint8_t ch, Color fore, Color back);
    void fill(const Rect& area, std::uint8_t ch, Color fore, Color back);
    // Writes the bytes of text as they are (control bytes included), at most
    // maxWidth of them when maxWidth >= 0.
    void text(int row, int col, const std::string& text, Color fore, Color back, int maxWidth = -1);
    // A caption with its access letter highlighted (showAccess) at its place.
    void caption(int row, int col, const AccessCaption& caption, Color fore, Color back,
                 int maxWidth = -1, bool showAccess = true);
    void box(const Rect& area, ControlBorder style, Color fore, Color back);
    void boxDouble(const Rect& area, Color fore, Color back) {
        box(area, ControlBorder::Double, fore, back);
    }

  private:
    CellBuffer& buffer_;
    Rect clip_;
};

}  // namespace zandrel
