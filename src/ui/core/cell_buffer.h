#pragma once
// The screen as the program paints it: 80 x 25 cells, each a single-byte
// character (code page 437) with a foreground and a background colour out of
// the 16 DOS colours (0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
// 6 brown, 7 white, 8 grey, 9..15 their bright forms).
#include <array>
#include <cstdint>
#include <string>

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t fore = 7;
    std::uint8_t back = 0;
    bool operator==(const Cell&) const = default;
};

class CellBuffer {
  public:
    CellBuffer() { clear(); }
    void clear(std::uint8_t fore = 7, std::uint8_t back = 0);

    Cell& at(int row, int col) { return cells_[row * kScreenCols + col]; }
    const Cell& at(int row, int col) const { return cells_[row * kScreenCols + col]; }
    static bool inside(int row, int col) {
        return row >= 0 && row < kScreenRows && col >= 0 && col < kScreenCols;
    }
    // Writes text from (row, col) on, clipped at the screen's edge and at
    // maxWidth characters when maxWidth >= 0.
    void put(int row, int col, const std::string& text, int fore, int back, int maxWidth = -1);
    void fill(int row, int col, int height, int width, std::uint8_t ch, int fore, int back);

    // Row `row` as its 80 characters (bytes, not mapped).
    std::string rowText(int row) const;
    bool operator==(const CellBuffer&) const = default;

  private:
    std::array<Cell, kScreenRows * kScreenCols> cells_;
};
