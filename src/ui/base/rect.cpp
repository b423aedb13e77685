/*
 * Works out the cells two rectangles share.
 */
#include "ui/base/rect.h"

#include <algorithm>

namespace zandrel {

Rect Rect::intersect(const Rect& other) const {
    const int t = std::max(top, other.top);
    const int l = std::max(left, other.left);
    const int b = std::min(bottom(), other.bottom());
    const int r = std::min(right(), other.right());
    // Rectangles that only touch share no cell: columns 0..4 and 5..9 give l = r = 5.
    if (b <= t || r <= l) return {t, l, 0, 0};
    return {t, l, b - t, r - l};
}

}  // namespace zandrel
