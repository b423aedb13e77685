#pragma once
// The order of single-precision keys that all differ, by a radix sort of
// where each stands on a scale from the smallest key to the largest.
//
// Why it may stand in for the record sort: as distinct_order.h says, keys
// that all differ have one sorted order, whatever sorts them. Here each key
// is first put on a whole-number scale, (key - smallest) * (steps / span)
// in double precision, cut to a whole number: every step of that is
// rounded correctly, so a larger key never stands lower. Two passes of a
// radix sort order the places on the scale (16 bits for a pool of up to
// 2,048 entries, two passes of 8; 22 bits above, two of 11), and keys that
// share a place, a few in a pool, are put in order by their own bits as
// they are met. The keys of a varied pass spread over their range, so the
// scale's digits spread over their counters too, where the bits of a float
// put nearly every key under a handful of exponents: the radix sort of the
// bits pays for one more pass and for counting into the same few counters.
// Two keys equal, a NaN, an infinity, fewer than two keys or keys crowded
// into a few places (more moves than keys to put them in order): false, and
// sortOrderOfDistinctSingles orders them another way.
//
// What it buys, a whole 28-team `zandrel mock --runs 1000 --variance 1
// --snake --jobs 4`: see the commit that brought it.
#include <cstddef>
#include <cstdint>

namespace zandrel {

// What sortOrderOfSingles(keys, count, descending, from) leaves in from,
// and true; or false, with from left undefined (see above).
bool scaledOrderOfDistinctSingles(const float* keys, std::size_t count, bool descending,
                                  std::uint32_t* from);

}  // namespace zandrel
