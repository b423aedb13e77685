#pragma once

namespace zandrel {
// A rectangle of screen cells.

struct Rect {
    int top = 0;
    int left = 0;
    int height = 0;
    int width = 0;

    int bottom() const { return top + height; }  // one past the last row
    int right() const { return left + width; }   // one past the last column
    bool empty() const { return height <= 0 || width <= 0; }
    bool contains(int row, int col) const {
        return row >= top && row < bottom() && col >= left && col < right();
    }
    Rect intersect(const Rect& other) const;
    // The rectangle inside a one-cell border.
    Rect inner() const { return {top + 1, left + 1, height - 2, width - 2}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace zandrel
