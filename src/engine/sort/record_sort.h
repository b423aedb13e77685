#pragma once
// The program's one sort of fixed-size records, in place.
//
// Why its steps are fixed: the sort is not stable, and the order it leaves
// equal keys in is part of the draft's result (equal scores decide between
// players, and each team's pass starts from the order the pass before left),
// so every record must end where one particular algorithm puts it: Hoare's
// partition with the middle record as the pivot, the smaller part first
// (hoare_partition.h). reference_sort.h runs that loop as it is, on the
// records; it is the reference.
//
// The sort here leaves the same order, faster, for keys that order as 32-bit
// integers (Int16, Int32, a Single without NaN): the records' keys are
// copied once into a dense array of integers beside the places they started
// at, the partition runs there and the records are moved once at the end.
// Its passes are the same passes, done by block partitioning: each block of
// 32 keys from either end is read into a bit mask of the keys that stop that
// end's scan, and the k-th stopper from the left is exchanged with the k-th
// from the right, as the loop would, without a branch per key; short parts
// are finished from masks. Parts of two to five records are table sorts: the
// order the loop leaves depends only on how the keys compare, so a table
// indexed by the keys' ranks, made at compile time by running the loop on
// every pattern, gives it in one step. Text, Double and NaN keys take the
// plain loop.
//
// What it buys, processor time of a whole 111-team `zandrel draft`: with
// three profiles 137 ms with the plain loop, 70 ms with this sort; one
// profile with variance 1, 123 and 94 ms. (One profile without variance
// gains nothing: each pass sorts what the pass before left nearly sorted.)
#include <cstddef>
#include <cstdint>

namespace zandrel {

enum class SortKey {
    Text,    // keyLength bytes compared as unsigned bytes
    Int16,   // signed 16-bit little-endian
    Int32,   // signed 32-bit little-endian
    Single,  // IEEE single, little-endian
    Double,  // IEEE double, little-endian
};

// Sorts records 1..count (recordSize bytes each, contiguous at `records`).
// keyLength is used only for SortKey::Text.
void sortRecords(std::uint8_t* records, std::size_t count, bool descending, std::size_t recordSize,
                 std::size_t keyOffset, SortKey keyType, std::size_t keyLength = 0);

// The order the same sort leaves `count` single-precision keys in (native
// floats, not record bytes): from[b] is the index of the key it puts at
// place b, both 0-based. Equal keys end where sortRecords would leave
// records with those keys.
void sortOrderOfSingles(const float* keys, std::size_t count, bool descending, std::uint32_t* from);

}  // namespace zandrel
