/*
 * Writes characters with their colours into the fixed grid of cells and reads a row back as bytes.
 * put and fill drop what falls off the screen, so their callers may pass areas partly outside it;
 * rowText makes no such check and needs a row from 0 to 24.
 */
#include "ui/core/cell_buffer.h"

void CellBuffer::clear(std::uint8_t fore, std::uint8_t back) { cells_.fill(Cell{' ', fore, back}); }

void CellBuffer::put(int row, int col, const std::string& text, int fore, int back, int maxWidth) {
    if (row < 0 || row >= kScreenRows) return;
    int n = static_cast<int>(text.size());
    if (maxWidth >= 0 && maxWidth < n) n = maxWidth;
    for (int i = 0; i < n; ++i) {
        // "Hello" at column -2 leaves "llo" from column 0 on: cells left of the screen are skipped
        // one by one, while the first past the right edge ends the loop.
        const int c = col + i;
        if (c < 0) continue;
        if (c >= kScreenCols) break;
        at(row, c) = Cell{static_cast<std::uint8_t>(text[i]), static_cast<std::uint8_t>(fore),
                          static_cast<std::uint8_t>(back)};
    }
}

void CellBuffer::fill(int row, int col, int height, int width, std::uint8_t ch, int fore,
                      int back) {
    for (int r = row; r < row + height; ++r) {
        for (int c = col; c < col + width; ++c) {
            if (inside(r, c))
                at(r, c) =
                    Cell{ch, static_cast<std::uint8_t>(fore), static_cast<std::uint8_t>(back)};
        }
    }
}

std::string CellBuffer::rowText(int row) const {
    std::string s(kScreenCols, ' ');
    for (int c = 0; c < kScreenCols; ++c) s[c] = static_cast<char>(at(row, c).ch);
    return s;
}
