/*
 * Sorts fixed-size records in place, or works out the order of an array of singles, by running one
 * partition loop over two kinds of sequence. Records and Singles each give hoarePartitionSort the
 * means to compare two places and to exchange them. Both orderings of singles go through
 * compareReals, so equal keys tie alike in either and the exchanges can follow the same path.
 */
#include "engine/sort/reference_sort.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/sort/hoare_partition.h"
#include "files/byte_fields.h"

namespace zandrel {

namespace {

// Gives -1, 0 or 1 without subtracting the values, which could overflow for Int32: 3 against 5 is
// 0 - 1 = -1.
int compareNumbers(auto a, auto b) { return (b < a) - (a < b); }

// Equal reals are still ordered by sign, so -0 stands before +0 ascending.
// NaN compares neither way, like an equal key.
int compareReals(auto a, auto b) {
    if (a < b) return -1;
    if (b < a) return 1;
    if (a == b && std::signbit(a) != std::signbit(b)) return std::signbit(a) ? -1 : 1;
    // A NaN ties with every key even where those keys differ among themselves, so where it ends
    // depends on the path of the partition.
    return 0;
}

// The keys at a and b: negative when a's is the lesser.
int compareKeys(SortKey type, std::size_t length, const std::uint8_t* a, const std::uint8_t* b) {
    switch (type) {
        case SortKey::Text: {
            const int c = length ? std::memcmp(a, b, length) : 0;  // unsigned bytes
            // memcmp promises only a sign, so the result is brought to -1, 0 or 1 before a caller
            // negates it.
            return (c > 0) - (c < 0);
        }
        case SortKey::Int16:
            return compareNumbers(readInt16(a), readInt16(b));
        case SortKey::Int32:
            return compareNumbers(readInt32(a), readInt32(b));
        case SortKey::Single:
            return compareReals(readSingle(a), readSingle(b));
        case SortKey::Double:
            return compareReals(readDouble(a), readDouble(b));
    }
    return 0;
}

// The records in place.
struct Records {
    std::uint8_t* records;
    std::size_t size;
    std::size_t keyOffset;
    SortKey type;
    std::size_t keyLength;
    bool descending;

    int compare(std::ptrdiff_t a, std::ptrdiff_t b) const {
        const int c = compareKeys(type, keyLength, record(a) + keyOffset, record(b) + keyOffset);
        // Negating leaves a tie at 0, so equal keys stay equal when descending, while +0 then
        // comes before -0.
        return descending ? -c : c;
    }
    bool before(std::ptrdiff_t a, std::ptrdiff_t b) const { return compare(a, b) < 0; }
    bool after(std::ptrdiff_t a, std::ptrdiff_t b) const { return compare(a, b) > 0; }
    void exchange(std::ptrdiff_t a, std::ptrdiff_t b) const {
        std::swap_ranges(record(a), record(a) + size, record(b));
    }
    std::uint8_t* record(std::ptrdiff_t at) const {
        // Places count from 0: with 10-byte records, place 2 starts at byte 20.
        return records + static_cast<std::size_t>(at) * size;
    }
};

// Single keys with the places they started at.
struct Singles {
    // The index travels with its key through each exchange, so it still names the starting place
    // at the end.
    std::vector<std::pair<float, std::uint32_t>> keyed;
    bool descending;

    int compare(std::ptrdiff_t a, std::ptrdiff_t b) const {
        const int c = compareReals(keyed[static_cast<std::size_t>(a)].first,
                                   keyed[static_cast<std::size_t>(b)].first);
        return descending ? -c : c;
    }
    bool before(std::ptrdiff_t a, std::ptrdiff_t b) const { return compare(a, b) < 0; }
    bool after(std::ptrdiff_t a, std::ptrdiff_t b) const { return compare(a, b) > 0; }
    void exchange(std::ptrdiff_t a, std::ptrdiff_t b) {
        std::swap(keyed[static_cast<std::size_t>(a)], keyed[static_cast<std::size_t>(b)]);
    }
};

}  // namespace

std::size_t sortKeyWidth(SortKey type, std::size_t keyLength) {
    switch (type) {
        case SortKey::Text:
            return keyLength;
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

void referenceSortRecords(std::uint8_t* records, std::size_t count, bool descending,
                          std::size_t recordSize, std::size_t keyOffset, SortKey keyType,
                          std::size_t keyLength) {
    // This return comes before the key check, so a misplaced key goes unreported for fewer than
    // two records.
    if (count < 2) return;
    // The key may end exactly at the record's end: in 8 bytes an Int32 at offset 4 passes, at 6 it
    // throws.
    if (keyOffset + sortKeyWidth(keyType, keyLength) > recordSize)
        throw std::invalid_argument("sortRecords: the key does not lie inside the record");
    Records seq{records, recordSize, keyOffset, keyType, keyLength, descending};
    hoarePartitionSort(seq, 0, static_cast<std::ptrdiff_t>(count) - 1);
}

void referenceOrderOfSingles(const float* keys, std::size_t count, bool descending,
                             std::uint32_t* from) {
    Singles seq{{}, descending};
    seq.keyed.reserve(count);
    for (std::size_t n = 0; n < count; ++n)
        seq.keyed.emplace_back(keys[n], static_cast<std::uint32_t>(n));
    // The last place is inclusive; with no keys the range is 0..-1, which hoarePartitionSort must
    // take as empty.
    hoarePartitionSort(seq, 0, static_cast<std::ptrdiff_t>(count) - 1);
    // Keys 1, 3, 2 descending give from = 1, 2, 0.
    for (std::size_t n = 0; n < count; ++n) from[n] = seq.keyed[n].second;
}

}  // namespace zandrel
