#include "engine/sort/record_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/sort/hoare_partition.h"
#include "engine/sort/reference_sort.h"

namespace zandrel {

namespace {

// The same partition steps on a dense array of integer keys (ascending; a
// descending sort flips the keys first), with a pivot of constant value: the
// pivot position of the plain loop (hoare_partition.h) only ever follows its
// own record.
//
// The plain loop exchanges the k-th record from the left that does not
// stand before the pivot with the k-th from the right that does not stand
// after it, for as long as the first is left of the second, then stops its
// scans where they cross. Both ways below find the same records without a
// branch per record:
// - a part of at most 64 records is read once into two bit masks, one bit
//   per record that stops each scan, and the pairs and the crossing are
//   taken from the masks;
// - a longer part is read in blocks of kBlock from each end, each block
//   into a mask of the records that stop its scan, the pairs found in the
//   two masks are exchanged, and the masks (or the plain loop) take over at the
//   position after the last exchange once fewer than two blocks are left
//   between the scans. The records between the last pair are as they were,
//   so they find the same ones again;
// - parts of two to five records take their order from a table.
// The keys and the positions the records started at, side by side; an
// exchange moves both.
struct IntKeys {
    std::int32_t* key;
    std::uint32_t* from;

    void exchange(std::ptrdiff_t i, std::ptrdiff_t j) const {
        std::swap(key[i], key[j]);
        std::swap(from[i], from[j]);
    }
};

constexpr std::ptrdiff_t kBlock = 32;

// Bit k of `stopsLeft`: the key at first + k does not stand before the
// pivot; of `stopsRight`: it does not stand after it. count is at most 64.
inline void stopMasks(const std::int32_t* key, std::ptrdiff_t first, int count, std::int32_t pivot,
                      std::uint64_t& stopsLeft, std::uint64_t& stopsRight) {
    stopsLeft = 0;
    stopsRight = 0;
    int k = 0;
#if defined(__SSE2__)
    // Four keys a compare: the masks in a third of the time of the loop below
    // (the sort of a 111-team draft's evaluation, 20%).
    const __m128i pivots = _mm_set1_epi32(pivot);
    for (; k + 4 <= count; k += 4) {
        const __m128i keys = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key + first + k));
        const auto below =
            static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(keys, pivots))));
        const auto above =
            static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(keys, pivots))));
        stopsLeft |= static_cast<std::uint64_t>(~below & 0xFu) << k;
        stopsRight |= static_cast<std::uint64_t>(~above & 0xFu) << k;
    }
#endif
    for (; k < count; ++k) {
        stopsLeft |= static_cast<std::uint64_t>(key[first + k] >= pivot) << k;
        stopsRight |= static_cast<std::uint64_t>(key[first + k] <= pivot) << k;
    }
}

// The rest of a pass once the pair (lastLeft, lastRight) is exchanged (or,
// before any, lo - 1 and hi + 1), when at most 64 records lie between
// them: the pairs and the crossing taken from the masks of those records.
// Where the scans stop after the last exchange: at the next record that
// stops them between the pair, else at the pair itself (each now holds a
// record that stops the other scan), and never past the ends.
void finishByMasks(IntKeys a, std::ptrdiff_t lo, std::ptrdiff_t hi, std::int32_t pivot,
                   std::ptrdiff_t lastLeft, std::ptrdiff_t lastRight, std::ptrdiff_t& i,
                   std::ptrdiff_t& j) {
    const std::ptrdiff_t first = lastLeft + 1;
    std::uint64_t stopsLeft = 0;
    std::uint64_t stopsRight = 0;
    stopMasks(a.key, first, static_cast<int>(lastRight - lastLeft - 1), pivot, stopsLeft,
              stopsRight);
    while (stopsLeft != 0 && stopsRight != 0) {
        const int x = std::countr_zero(stopsLeft);
        const int y = 63 - std::countl_zero(stopsRight);
        if (x >= y) break;
        a.exchange(first + x, first + y);
        lastLeft = first + x;
        lastRight = first + y;
        stopsLeft &= stopsLeft - 1;
        stopsRight &= ~(std::uint64_t{1} << y);
    }
    std::ptrdiff_t left = stopsLeft != 0 ? first + std::countr_zero(stopsLeft) : lastRight;
    left = std::min({left, lastRight, hi});
    std::ptrdiff_t right = stopsRight != 0 ? first + 63 - std::countl_zero(stopsRight) : lastLeft;
    right = std::max({right, lastLeft, lo});
    if (left == right) {
        ++left;
        --right;
    }
    i = left;
    j = right;
}

// One pass over lo..hi (more than 64 records): blocks of kBlock from each
// end, then the masks or, when more than 64 records are left between the
// last pair, the plain loop.
void partitionByBlocks(IntKeys a, std::ptrdiff_t lo, std::ptrdiff_t hi, std::ptrdiff_t& i,
                       std::ptrdiff_t& j) {
    const std::int32_t pivot = a.key[lo + (hi - lo) / 2];
    std::ptrdiff_t scanLeft = lo;   // first position no left block has read
    std::ptrdiff_t scanRight = hi;  // last position no right block has read
    std::ptrdiff_t leftBase = 0, rightBase = 0;
    std::uint64_t leftStops = 0, rightStops = 0;
    std::ptrdiff_t lastLeft = lo - 1, lastRight = hi + 1;
    while (true) {
        const std::ptrdiff_t needed =
            (leftStops == 0 ? kBlock : 0) + (rightStops == 0 ? kBlock : 0);
        if (scanRight - scanLeft + 1 < needed) break;
        std::uint64_t unused = 0;  // the other scan's mask of the block
        if (leftStops == 0) {
            leftBase = scanLeft;
            stopMasks(a.key, leftBase, kBlock, pivot, leftStops, unused);
            scanLeft += kBlock;
        }
        if (rightStops == 0) {
            rightBase = scanRight - kBlock + 1;
            stopMasks(a.key, rightBase, kBlock, pivot, unused, rightStops);
            scanRight -= kBlock;
        }
        while (leftStops != 0 && rightStops != 0) {
            const int x = std::countr_zero(leftStops);
            const int y = 63 - std::countl_zero(rightStops);
            lastLeft = leftBase + x;
            lastRight = rightBase + y;
            a.exchange(lastLeft, lastRight);
            leftStops &= leftStops - 1;
            rightStops &= ~(std::uint64_t{1} << y);
        }
    }
    if (lastRight - lastLeft - 1 <= 64) {
        finishByMasks(a, lo, hi, pivot, lastLeft, lastRight, i, j);
        return;
    }
    i = lastLeft + 1;
    j = lastRight - 1;
    while (i <= j) {
        while (a.key[i] < pivot && i < hi) ++i;
        while (a.key[j] > pivot && j > lo) --j;
        if (i < j) {
            a.exchange(i, j);
            ++i;
            --j;
        } else if (i == j) {
            ++i;
            --j;
        }
    }
}

// Parts of two to five records, which are most of the parts the sort
// comes to, sorted in one step: what the whole sort of a part leaves
// depends only on how its keys compare, so a table made by running the
// plain loop on every pattern of keys gives the order to put them in.
namespace tiny {

// At most five keys with the records' starting places, for the plain
// loop to sort when the tables are made.
struct FewKeys {
    std::array<int, 5> key{};
    std::array<int, 5> from{0, 1, 2, 3, 4};
    constexpr bool before(std::ptrdiff_t a, std::ptrdiff_t b) const {
        return key[static_cast<std::size_t>(a)] < key[static_cast<std::size_t>(b)];
    }
    constexpr bool after(std::ptrdiff_t a, std::ptrdiff_t b) const {
        return key[static_cast<std::size_t>(a)] > key[static_cast<std::size_t>(b)];
    }
    constexpr void exchange(std::ptrdiff_t a, std::ptrdiff_t b) {
        std::swap(key[static_cast<std::size_t>(a)], key[static_cast<std::size_t>(b)]);
        std::swap(from[static_cast<std::size_t>(a)], from[static_cast<std::size_t>(b)]);
    }
};

// The rank of each of N keys (how many of them stand below it) as the
// digits of a number in base N: it keeps how every pair compares, which is
// all that the sort of a part depends on.
template <int N, typename Key>
constexpr int rankCode(const Key* key) {
    int rank[N] = {};
    for (int x = 0; x < N; ++x)
        for (int y = x + 1; y < N; ++y) {
            rank[y] += key[x] < key[y];
            rank[x] += key[y] < key[x];
        }
    int code = 0;
    for (int k = N - 1; k >= 0; --k) code = code * N + rank[k];
    return code;
}

constexpr int codes(int n) {
    int count = 1;
    for (int k = 0; k < n; ++k) count *= n;
    return count;
}

// For every rank code of N keys, the place each record comes from, three
// bits for each place. Keys 0..N-1 in every arrangement show every code;
// those that compare alike sort alike, so each code is sorted once (which
// also keeps the work of making the tables within what a compiler
// evaluates).
template <int N>
struct Orders {
    std::array<std::uint16_t, codes(N)> from{};
    constexpr Orders() {
        std::array<bool, codes(N)> made{};
        for (int arrangement = 0; arrangement < codes(N); ++arrangement) {
            FewKeys keys;
            for (int k = 0, c = arrangement; k < N; ++k, c /= N)
                keys.key[static_cast<std::size_t>(k)] = c % N;
            const auto code = static_cast<std::size_t>(rankCode<N>(keys.key.data()));
            if (made[code]) continue;
            made[code] = true;
            hoarePartitionSort(keys, 0, N - 1);
            int packed = 0;
            for (int k = 0; k < N; ++k) packed |= keys.from[static_cast<std::size_t>(k)] << (3 * k);
            from[code] = static_cast<std::uint16_t>(packed);
        }
    }
};

inline constexpr Orders<2> kTwo{};
inline constexpr Orders<3> kThree{};
inline constexpr Orders<4> kFour{};
inline constexpr Orders<5> kFive{};

template <int N>
void sortPart(IntKeys a, std::ptrdiff_t lo, const Orders<N>& orders) {
    std::int32_t key[N];
    std::uint32_t from[N];
    for (int k = 0; k < N; ++k) {
        key[k] = a.key[lo + k];
        from[k] = a.from[lo + k];
    }
    const unsigned packed = orders.from[static_cast<std::size_t>(rankCode<N>(key))];
    for (int k = 0; k < N; ++k) {
        const unsigned source = (packed >> (3 * k)) & 7u;
        a.key[lo + k] = key[source];
        a.from[lo + k] = from[source];
    }
}

}  // namespace tiny

void integerPartitionSort(IntKeys a, std::ptrdiff_t lo, std::ptrdiff_t hi) {
    while (lo < hi) {
        switch (hi - lo) {
            case 1:
                tiny::sortPart(a, lo, tiny::kTwo);
                return;
            case 2:
                tiny::sortPart(a, lo, tiny::kThree);
                return;
            case 3:
                tiny::sortPart(a, lo, tiny::kFour);
                return;
            case 4:
                tiny::sortPart(a, lo, tiny::kFive);
                return;
            default:
                break;
        }
        std::ptrdiff_t i = 0;
        std::ptrdiff_t j = 0;
        if (hi - lo < 64)
            finishByMasks(a, lo, hi, a.key[lo + (hi - lo) / 2], lo - 1, hi + 1, i, j);
        else
            partitionByBlocks(a, lo, hi, i, j);
        if (!keepLargerPart(lo, hi, i, j, [&](std::ptrdiff_t from, std::ptrdiff_t to) {
                integerPartitionSort(a, from, to);
            }))
            return;
    }
}

// The keys of count records as integers, ascending for the sort: ~key
// orders them the other way round, without overflow.
struct IntegerKeys {
    std::vector<std::int32_t> key;
    std::vector<std::uint32_t> from;

    IntegerKeys(std::size_t count, bool descending, auto keyAt) : key(count), from(count) {
        for (std::size_t n = 0; n < count; ++n) {
            const std::int32_t k = keyAt(n);
            key[n] = descending ? ~k : k;
            from[n] = static_cast<std::uint32_t>(n);
        }
    }
    void sort() {
        integerPartitionSort({key.data(), from.data()}, 0,
                             static_cast<std::ptrdiff_t>(key.size()) - 1);
    }
};

// Puts every record where its key ended (from[n] is the position the
// record at n started at), following each cycle of the permutation with one
// record held aside. `from` is used up.
void arrangeRecords(std::uint8_t* records, std::size_t recordSize,
                    std::vector<std::uint32_t>& from) {
    std::vector<std::uint8_t> held(recordSize);
    for (std::size_t start = 0; start < from.size(); ++start) {
        if (from[start] == start) continue;
        std::memcpy(held.data(), records + start * recordSize, recordSize);
        std::size_t at = start;
        while (true) {
            const std::size_t source = from[at];
            from[at] = static_cast<std::uint32_t>(at);
            if (source == start) {
                std::memcpy(records + at * recordSize, held.data(), recordSize);
                break;
            }
            std::memcpy(records + at * recordSize, records + source * recordSize, recordSize);
            at = source;
        }
    }
}

// A single's bits made into an integer that orders as the reference orders
// the values when there is no NaN among them: negatives flipped below the
// positives, -0 just before +0.
std::int32_t orderedBits(std::int32_t bits) { return bits < 0 ? bits ^ 0x7FFFFFFF : bits; }

std::int32_t keyAt(const std::uint8_t* p, SortKey type) {
    std::uint32_t raw = p[0] | static_cast<std::uint32_t>(p[1]) << 8;
    if (type == SortKey::Int16) return static_cast<std::int16_t>(raw);
    raw |= static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    const auto value = static_cast<std::int32_t>(raw);
    return type == SortKey::Single ? orderedBits(value) : value;
}

bool hasNaN(const std::uint8_t* records, std::size_t count, std::size_t recordSize,
            std::size_t keyOffset) {
    for (std::size_t n = 0; n < count; ++n) {
        float value;
        std::memcpy(&value, records + n * recordSize + keyOffset, sizeof value);
        if (std::isnan(value)) return true;
    }
    return false;
}

}  // namespace

void sortRecords(std::uint8_t* records, std::size_t count, bool descending, std::size_t recordSize,
                 std::size_t keyOffset, SortKey keyType, std::size_t keyLength) {
    if (count < 2) return;
    if (keyOffset + sortKeyWidth(keyType, keyLength) > recordSize)
        throw std::invalid_argument("sortRecords: the key does not lie inside the record");
    const bool integers =
        keyType == SortKey::Int16 || keyType == SortKey::Int32 ||
        (keyType == SortKey::Single && !hasNaN(records, count, recordSize, keyOffset));
    if (!integers) {
        referenceSortRecords(records, count, descending, recordSize, keyOffset, keyType, keyLength);
        return;
    }
    IntegerKeys keys(count, descending, [&](std::size_t n) {
        return keyAt(records + n * recordSize + keyOffset, keyType);
    });
    keys.sort();
    arrangeRecords(records, recordSize, keys.from);
}

void sortOrderOfSingles(const float* keys, std::size_t count, bool descending,
                        std::uint32_t* from) {
    if (std::any_of(keys, keys + count, [](float k) { return std::isnan(k); })) {
        referenceOrderOfSingles(keys, count, descending, from);
        return;
    }
    IntegerKeys integers(count, descending, [&](std::size_t n) {
        return orderedBits(std::bit_cast<std::int32_t>(keys[n]));
    });
    integers.sort();
    std::copy(integers.from.begin(), integers.from.end(), from);
}

}  // namespace zandrel
