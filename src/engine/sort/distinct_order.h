#pragma once
// The order of single-precision keys when no two of them are equal, as a
// radix sort finds it.
//
// Why it may stand in for the record sort: the sort's steps matter only for
// equal keys, which it leaves in an order of its own. Keys that all differ
// have one sorted order, whatever sorts them, so a radix sort (three passes
// of 11, 11 and 10 bits, least significant first, over the keys' bits made
// into integers that order as the values) gives the very order
// sortOrderOfSingles gives. When two keys turn out equal, or one is NaN,
// sortOrderOfSingles makes the order instead.
//
// It pays for scores moved by the variance's noise, which seldom meet (at
// 111 teams, about one pass in five holds an equal pair). What it buys, a
// whole 111-team `zandrel mock --runs 1000 --variance 1 --snake` on 15
// cores: 2.7-2.9 s -> 2.1-2.2 s wall, 31-34 s -> 23-24 s user; with
// --jobs 1, 23.2 G -> 18.4 G instructions for 100 runs (perf stat). The
// order of one pass's 4,995 scores: 118 -> 51 us (BM_OrderOfVariedScores).
// Scores without variance share values often; they go to the record sort
// directly.
#include <cstddef>
#include <cstdint>

namespace zandrel {

// What sortOrderOfSingles(keys, count, descending, from) leaves in from,
// for any keys: by places on a scale (scaled_order.h) when that can, else
// by the radix sort of the bits, else by the record sort.
void sortOrderOfDistinctSingles(const float* keys, std::size_t count, bool descending,
                                std::uint32_t* from);

// The radix sort alone: false, with from left undefined, when two keys are
// equal or one is NaN (for the tests, which hold it to the plain loop).
bool radixOrderOfDistinctSingles(const float* keys, std::size_t count, bool descending,
                                 std::uint32_t* from);

}  // namespace zandrel
