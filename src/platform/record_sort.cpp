#include "platform/record_sort.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

template <typename T>
T loadLittleEndian(const std::uint8_t* p) {
    // Assemble from bytes so the result does not depend on the host's order.
    using U = std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                 std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;
    U raw = 0;
    for (std::size_t k = sizeof(T); k-- > 0;) raw = static_cast<U>((raw << 8) | p[k]);
    T value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

template <typename T>
int compareNumbers(T a, T b) {
    if (a < b) return -1;
    if (b < a) return 1;
    return 0;
}

// Equal reals are still ordered by sign, so -0 stands before +0 ascending.
// NaN compares neither way, like an equal key.
template <typename T>
int compareReals(T a, T b) {
    if (a < b) return -1;
    if (b < a) return 1;
    if (a == b) {
        bool negA = std::signbit(a);
        bool negB = std::signbit(b);
        if (negA && !negB) return -1;
        if (negB && !negA) return 1;
    }
    return 0;
}

struct KeyOrder {
    SortKey type;
    std::size_t offset;
    std::size_t length;
    bool descending;

    // Negative when a's key is less than b's in ascending terms.
    int compare(const std::uint8_t* a, const std::uint8_t* b) const {
        a += offset;
        b += offset;
        switch (type) {
            case SortKey::Text: {
                int c = length ? std::memcmp(a, b, length) : 0;  // memcmp compares unsigned bytes
                return (c > 0) - (c < 0);
            }
            case SortKey::Int16:
                return compareNumbers(loadLittleEndian<std::int16_t>(a),
                                      loadLittleEndian<std::int16_t>(b));
            case SortKey::Int32:
                return compareNumbers(loadLittleEndian<std::int32_t>(a),
                                      loadLittleEndian<std::int32_t>(b));
            case SortKey::Single:
                return compareReals(loadLittleEndian<float>(a), loadLittleEndian<float>(b));
            case SortKey::Double:
                return compareReals(loadLittleEndian<double>(a), loadLittleEndian<double>(b));
        }
        return 0;
    }
    bool before(const std::uint8_t* a, const std::uint8_t* b) const {
        int c = compare(a, b);
        return descending ? c > 0 : c < 0;
    }
    bool after(const std::uint8_t* a, const std::uint8_t* b) const {
        int c = compare(a, b);
        return descending ? c < 0 : c > 0;
    }
};

std::size_t keyWidth(SortKey type, std::size_t textLength) {
    switch (type) {
        case SortKey::Text:
            return textLength;
        case SortKey::Int16:
            return 2;
        case SortKey::Int32:
        case SortKey::Single:
            return 4;
        case SortKey::Double:
            return 8;
    }
    return 0;
}

class RecordSorter {
  public:
    RecordSorter(std::uint8_t* records, std::size_t recordSize, KeyOrder order)
        : records_(records), size_(recordSize), order_(order) {}

    // Positions are 0-based here; the partition itself is the classic one with
    // the pivot position following its record through the exchanges.
    void sort(std::ptrdiff_t lo, std::ptrdiff_t hi) {
        // The two parts left by a pass are disjoint, so the order in which
        // they are sorted does not change the result. Recursing into the
        // smaller part and looping on the larger keeps the stack shallow.
        while (lo < hi) {
            std::ptrdiff_t i = lo;
            std::ptrdiff_t j = hi;
            std::ptrdiff_t p = lo + (hi - lo) / 2;
            do {
                while (order_.before(at(i), at(p)) && i < hi) ++i;
                while (order_.after(at(j), at(p)) && j > lo) --j;
                if (i < j) {
                    if (p == i)
                        p = j;
                    else if (p == j)
                        p = i;
                    std::swap_ranges(at(i), at(i) + size_, at(j));
                    ++i;
                    --j;
                } else if (i == j) {
                    ++i;
                    --j;
                }
            } while (i <= j);

            bool leftPart = lo < j;
            bool rightPart = i < hi;
            if (leftPart && rightPart) {
                if (j - lo < hi - i) {
                    sort(lo, j);
                    lo = i;
                } else {
                    sort(i, hi);
                    hi = j;
                }
            } else if (leftPart) {
                hi = j;
            } else if (rightPart) {
                lo = i;
            } else {
                return;
            }
        }
    }

  private:
    std::uint8_t* at(std::ptrdiff_t index) const {
        return records_ + static_cast<std::size_t>(index) * size_;
    }

    std::uint8_t* records_;
    std::size_t size_;
    KeyOrder order_;
};

}  // namespace

void sortRecords(std::uint8_t* records, std::size_t count, bool descending, std::size_t recordSize,
                 std::size_t keyOffset, SortKey keyType, std::size_t keyLength) {
    if (count < 2) return;
    if (keyOffset + keyWidth(keyType, keyLength) > recordSize)
        throw std::invalid_argument("sortRecords: the key does not lie inside the record");
    RecordSorter sorter(records, recordSize, KeyOrder{keyType, keyOffset, keyLength, descending});
    sorter.sort(0, static_cast<std::ptrdiff_t>(count) - 1);
}
