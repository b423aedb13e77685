#include "engine/record_sort.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

template <typename T>
T loadLittleEndian(const std::uint8_t* p) {
    T value;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, p, sizeof value);
    } else {
        using U =
            std::conditional_t<sizeof(T) == 2, std::uint16_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;
        U raw = 0;
        for (std::size_t k = sizeof(T); k-- > 0;) raw = static_cast<U>((raw << 8) | p[k]);
        std::memcpy(&value, &raw, sizeof value);
    }
    return value;
}

template <typename T>
[[gnu::always_inline]] inline int compareNumbers(T a, T b) {
    if (a < b) return -1;
    if (b < a) return 1;
    return 0;
}

// Equal reals are still ordered by sign, so -0 stands before +0 ascending.
// NaN compares neither way, like an equal key.
template <typename T>
[[gnu::always_inline]] inline int compareReals(T a, T b) {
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

// Each compares the keys at a and b: negative when a's is the lesser.
template <typename T>
struct NumberKey {
    int operator()(const std::uint8_t* a, const std::uint8_t* b) const {
        return compareNumbers(loadLittleEndian<T>(a), loadLittleEndian<T>(b));
    }
};

template <typename T>
struct RealKey {
    int operator()(const std::uint8_t* a, const std::uint8_t* b) const {
        return compareReals(loadLittleEndian<T>(a), loadLittleEndian<T>(b));
    }
};

struct TextKey {
    std::size_t length;
    int operator()(const std::uint8_t* a, const std::uint8_t* b) const {
        int c = length ? std::memcmp(a, b, length) : 0;  // memcmp compares unsigned bytes
        return (c > 0) - (c < 0);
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

// Compiled once per key type and direction, so the comparison is inlined
// into the partition loops.
template <typename Compare, bool Descending>
class RecordSorter {
  public:
    RecordSorter(std::uint8_t* records, std::size_t recordSize, std::size_t keyOffset,
                 Compare compare)
        : keys_(records + keyOffset), records_(records), size_(recordSize), compare_(compare) {}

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
                while (before(i, p) && i < hi) ++i;
                while (after(j, p) && j > lo) --j;
                if (i < j) {
                    if (p == i)
                        p = j;
                    else if (p == j)
                        p = i;
                    exchange(record(i), record(j));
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
    // In place, eight bytes at a time where it can: the same as a byte-wise
    // exchange, only quicker.
    void exchange(std::uint8_t* a, std::uint8_t* b) const {
        std::size_t k = 0;
        for (; k + 8 <= size_; k += 8) {
            std::uint64_t wa, wb;
            std::memcpy(&wa, a + k, 8);
            std::memcpy(&wb, b + k, 8);
            std::memcpy(a + k, &wb, 8);
            std::memcpy(b + k, &wa, 8);
        }
        for (; k < size_; ++k) std::swap(a[k], b[k]);
    }
    std::uint8_t* record(std::ptrdiff_t index) const {
        return records_ + static_cast<std::size_t>(index) * size_;
    }
    int compare(std::ptrdiff_t a, std::ptrdiff_t b) const {
        return compare_(keys_ + static_cast<std::size_t>(a) * size_,
                        keys_ + static_cast<std::size_t>(b) * size_);
    }
    bool before(std::ptrdiff_t a, std::ptrdiff_t b) const {
        return Descending ? compare(a, b) > 0 : compare(a, b) < 0;
    }
    bool after(std::ptrdiff_t a, std::ptrdiff_t b) const {
        return Descending ? compare(a, b) < 0 : compare(a, b) > 0;
    }

    std::uint8_t* keys_;
    std::uint8_t* records_;
    std::size_t size_;
    Compare compare_;
};

template <typename Compare>
void sortWith(std::uint8_t* records, std::size_t count, bool descending, std::size_t recordSize,
              std::size_t keyOffset, Compare compare) {
    auto last = static_cast<std::ptrdiff_t>(count) - 1;
    if (descending)
        RecordSorter<Compare, true>(records, recordSize, keyOffset, compare).sort(0, last);
    else
        RecordSorter<Compare, false>(records, recordSize, keyOffset, compare).sort(0, last);
}

}  // namespace

void sortRecords(std::uint8_t* records, std::size_t count, bool descending, std::size_t recordSize,
                 std::size_t keyOffset, SortKey keyType, std::size_t keyLength) {
    if (count < 2) return;
    if (keyOffset + keyWidth(keyType, keyLength) > recordSize)
        throw std::invalid_argument("sortRecords: the key does not lie inside the record");
    switch (keyType) {
        case SortKey::Text:
            sortWith(records, count, descending, recordSize, keyOffset, TextKey{keyLength});
            break;
        case SortKey::Int16:
            sortWith(records, count, descending, recordSize, keyOffset, NumberKey<std::int16_t>{});
            break;
        case SortKey::Int32:
            sortWith(records, count, descending, recordSize, keyOffset, NumberKey<std::int32_t>{});
            break;
        case SortKey::Single:
            sortWith(records, count, descending, recordSize, keyOffset, RealKey<float>{});
            break;
        case SortKey::Double:
            sortWith(records, count, descending, recordSize, keyOffset, RealKey<double>{});
            break;
    }
}
