#include "engine/sort/distinct_order.h"

#include <array>
#include <bit>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/sort/record_sort.h"
#include "engine/sort/scaled_order.h"

namespace zandrel {

namespace {

// A single's bits as an unsigned integer that orders as the record sort
// orders the values when there is no NaN: negatives below the positives,
// -0 just before +0.
std::uint32_t orderedBits(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

}  // namespace

bool radixOrderOfDistinctSingles(const float* keys, std::size_t count, bool descending,
                                 std::uint32_t* from) {
    // Three passes of 11, 11 and 10 bits, the lowest first.
    constexpr std::array<unsigned, 3> kShifts = {0, 11, 22};
    constexpr std::uint32_t kDigit = 0x7FF;
    // Each key beside the place it started at: the key in the high half,
    // so that a pass moves one integer. The two arrays are the thread's,
    // kept from call to call: a mock draft orders a pass for every team of
    // every run, and fresh arrays each time cost a tenth of the order.
    thread_local std::vector<std::uint64_t> keyedKept, spareKept;
    if (keyedKept.size() < count) {
        keyedKept.resize(count);
        spareKept.resize(count);
    }
    std::uint64_t* keyed = keyedKept.data();
    std::uint64_t* spare = spareKept.data();
    std::array<std::array<std::uint32_t, kDigit + 1>, kShifts.size()> counts{};
    for (std::size_t n = 0; n < count; ++n) {
        if (std::isnan(keys[n])) return false;
        const std::uint32_t bits = orderedBits(keys[n]);
        const std::uint32_t key = descending ? ~bits : bits;
        keyed[n] = static_cast<std::uint64_t>(key) << 32 | n;
        for (std::size_t d = 0; d < kShifts.size(); ++d) ++counts[d][(key >> kShifts[d]) & kDigit];
    }
    for (std::size_t d = 0; d < kShifts.size() && count > 0; ++d) {
        const unsigned shift = 32 + kShifts[d];
        std::array<std::uint32_t, kDigit + 1>& place = counts[d];
        // A digit every key shares moves nothing.
        if (place[(keyed[0] >> shift) & kDigit] == count) continue;
        std::uint32_t start = 0;
        for (std::uint32_t& c : place) start += std::exchange(c, start);
        for (std::size_t n = 0; n < count; ++n) {
            const std::uint64_t k = keyed[n];
            spare[place[(k >> shift) & kDigit]++] = k;
        }
        std::swap(keyed, spare);
    }
    for (std::size_t n = 1; n < count; ++n)
        if (keyed[n] >> 32 == keyed[n - 1] >> 32) return false;
    for (std::size_t n = 0; n < count; ++n) from[n] = static_cast<std::uint32_t>(keyed[n]);
    return true;
}

void sortOrderOfDistinctSingles(const float* keys, std::size_t count, bool descending,
                                std::uint32_t* from) {
    if (scaledOrderOfDistinctSingles(keys, count, descending, from)) return;
    if (!radixOrderOfDistinctSingles(keys, count, descending, from))
        sortOrderOfSingles(keys, count, descending, from);
}

}  // namespace zandrel
