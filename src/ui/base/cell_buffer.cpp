/*
 * Paints into a grid of cells held row by row in one vector; put() and fill() drop whatever falls
 * outside it, so callers may pass places partly off the screen.
 */
#include "ui/base/cell_buffer.h"

#include <algorithm>

namespace zandrel {

void CellBuffer::clear(Color fore, Color back) {
    std::fill(cells_.begin(), cells_.end(), Cell{' ', fore, back});
}

void CellBuffer::resize(int rows, int cols) {
    // Negative sizes count as 0, so the product below cannot wrap to a huge size.
    rows_ = std::max(rows, 0);
    cols_ = std::max(cols, 0);
    cells_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), Cell{});
}

void CellBuffer::put(int row, int col, const std::string& text, Color fore, Color back,
                     int maxWidth) {
    if (row < 0 || row >= rows_) return;
    int n = static_cast<int>(text.size());
    // The limit counts from col, cut-off characters included: "HELLO" at column -2 with maxWidth 4
    // writes only "LL", in columns 0 and 1.
    if (maxWidth >= 0 && maxWidth < n) n = maxWidth;
    for (int i = 0; i < n; ++i) {
        const int c = col + i;
        if (c < 0) continue;
        if (c >= cols_) break;
        at(row, c) = Cell{static_cast<std::uint8_t>(text[i]), fore, back};
    }
}

void CellBuffer::fill(int row, int col, int height, int width, std::uint8_t ch, Color fore,
                      Color back) {
    for (int r = row; r < row + height; ++r) {
        for (int c = col; c < col + width; ++c) {
            if (contains(r, c)) at(r, c) = Cell{ch, fore, back};
        }
    }
}

std::string CellBuffer::rowText(int row) const {
    std::string s(static_cast<std::size_t>(cols_), ' ');
    // at() checks no bounds, so row must lie within 0..rows_ - 1.
    for (int c = 0; c < cols_; ++c)
        s[static_cast<std::size_t>(c)] = static_cast<char>(at(row, c).ch);
    return s;
}

}  // namespace zandrel
