#pragma once
// The record sort as its plain loop: Hoare's partition (hoare_partition.h)
// run on the records themselves, each comparison reading the two keys from
// their records. It is what sortRecords and sortOrderOfSingles must leave,
// byte for byte, and the tests hold the fast sort to it; the fast sort also
// hands it the keys it has no faster way for (text, doubles, a NaN).
#include <cstddef>
#include <cstdint>

#include "engine/sort/record_sort.h"

namespace zandrel {

void referenceSortRecords(std::uint8_t* records, std::size_t count, bool descending,
                          std::size_t recordSize, std::size_t keyOffset, SortKey keyType,
                          std::size_t keyLength = 0);

void referenceOrderOfSingles(const float* keys, std::size_t count, bool descending,
                             std::uint32_t* from);

// The bytes a key of the type takes (keyLength for text).
std::size_t sortKeyWidth(SortKey type, std::size_t keyLength);

}  // namespace zandrel
