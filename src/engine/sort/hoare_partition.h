#pragma once
// The record sort's partition loop: Hoare's partition with the middle
// record as the pivot, the pivot's position following its record through the
// exchanges, the smaller part sorted first and the larger one looped on (so
// the stack stays shallow). It runs over any sequence that can say whether
// the record at one position stands before or after the one at another and
// exchange two positions; constexpr, so that tables of its results can be
// made at compile time.
#include <cstddef>

namespace zandrel {

// After a pass over lo..hi left the parts lo..j and i..hi: sorts the
// smaller one by sortPart and makes lo..hi the larger, so that the stack
// stays shallow; false when neither part has two records.
template <typename SortPart>
constexpr bool keepLargerPart(std::ptrdiff_t& lo, std::ptrdiff_t& hi, std::ptrdiff_t i,
                              std::ptrdiff_t j, SortPart sortPart) {
    const bool leftPart = lo < j;
    const bool rightPart = i < hi;
    if (leftPart && rightPart) {
        if (j - lo < hi - i) {
            sortPart(lo, j);
            lo = i;
        } else {
            sortPart(i, hi);
            hi = j;
        }
    } else if (leftPart) {
        hi = j;
    } else if (rightPart) {
        lo = i;
    } else {
        return false;
    }
    return true;
}

// Sorts positions lo..hi (0-based) of seq. The two parts a pass leaves are
// disjoint, so the order in which they are sorted does not change the
// result.
template <typename Sequence>
constexpr void hoarePartitionSort(Sequence& seq, std::ptrdiff_t lo, std::ptrdiff_t hi) {
    while (lo < hi) {
        std::ptrdiff_t i = lo;
        std::ptrdiff_t j = hi;
        std::ptrdiff_t p = lo + (hi - lo) / 2;
        do {
            while (seq.before(i, p) && i < hi) ++i;
            while (seq.after(j, p) && j > lo) --j;
            if (i < j) {
                if (p == i)
                    p = j;
                else if (p == j)
                    p = i;
                seq.exchange(i, j);
                ++i;
                --j;
            } else if (i == j) {
                ++i;
                --j;
            }
        } while (i <= j);

        if (!keepLargerPart(lo, hi, i, j, [&](std::ptrdiff_t from, std::ptrdiff_t to) {
                hoarePartitionSort(seq, from, to);
            }))
            return;
    }
}

}  // namespace zandrel
