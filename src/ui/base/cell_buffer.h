#pragma once
// The screen as the program paints it: 80 x 25 cells (more while a window
// that fills a larger terminal is in front), each a single-byte
// character (code page 437) with a foreground and a background colour out of
// the 16 DOS colours.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/base/color.h"

namespace zandrel {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

struct Cell {
    std::uint8_t ch = ' ';
    Color fore = Color::LightGray;
    Color back = Color::Black;
    bool operator==(const Cell&) const = default;
};

class CellBuffer {
  public:
    CellBuffer() : CellBuffer(kScreenRows, kScreenCols) {}
    CellBuffer(int rows, int cols) { resize(rows, cols); }
    void clear(Color fore = Color::LightGray, Color back = Color::Black);
    // A new size, every cell cleared.
    void resize(int rows, int cols);
    int rows() const { return rows_; }
    int cols() const { return cols_; }

    Cell& at(int row, int col) { return cells_[static_cast<std::size_t>(row * cols_ + col)]; }
    const Cell& at(int row, int col) const {
        return cells_[static_cast<std::size_t>(row * cols_ + col)];
    }
    bool contains(int row, int col) const {
        return row >= 0 && row < rows_ && col >= 0 && col < cols_;
    }
    // Writes text from (row, col) on, clipped at the screen's edge and at
    // maxWidth characters when maxWidth >= 0.
    void put(int row, int col, const std::string& text, Color fore, Color back, int maxWidth = -1);
    void fill(int row, int col, int height, int width, std::uint8_t ch, Color fore, Color back);

    // Row `row` as its characters, 80 on the classic screen (bytes, not mapped).
    std::string rowText(int row) const;
    bool operator==(const CellBuffer&) const = default;

  private:
    int rows_ = 0;
    int cols_ = 0;
    std::vector<Cell> cells_;
};

}  // namespace zandrel
