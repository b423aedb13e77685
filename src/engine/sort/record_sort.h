#pragma once
// The program's one sort of fixed-size records, in place. The order it leaves
// equal keys in is part of the draft's result (it decides between equally
// rated players), so the algorithm is followed step by step, not replaced by
// std::sort.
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
