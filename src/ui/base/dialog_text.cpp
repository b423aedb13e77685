/*
 * Prepares literal text for captions and centres boxes on the classic 80 x 25 screen, whatever the
 * terminal's size.
 */
#include "ui/base/dialog_text.h"

#include "ui/base/cell_buffer.h"

namespace zandrel {

std::string literalCaption(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '&') out += '&';
        out += c;
    }
    return out;
}

// Height 10 gives row 7; a box too tall starts at row 0.
int centredTop(int height) { return height >= kScreenRows ? 0 : (kScreenRows - height) / 2; }

int centredLeft(int width) { return width >= kScreenCols ? 0 : (kScreenCols - width) / 2; }

}  // namespace zandrel
