#include "engine/sort/scaled_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <utility>
#include <vector>

namespace zandrel {

namespace {

// A single's bits as an unsigned integer that orders as the record sort
// orders the values when there is no NaN: negatives below the positives,
// -0 just before +0.
std::uint32_t orderedBits(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

template <unsigned kDigitBits>
bool scaledOrder(const float* keys, std::size_t count, bool descending, std::uint32_t* from) {
    constexpr std::uint32_t kDigit = (1u << kDigitBits) - 1;
    constexpr std::uint32_t kSteps = (1u << (2 * kDigitBits)) - 1;
    float smallest = keys[0], largest = keys[0];
    for (std::size_t n = 0; n < count; ++n) {
        if (std::isnan(keys[n])) return false;
        smallest = std::min(smallest, keys[n]);
        largest = std::max(largest, keys[n]);
    }
    const double span = static_cast<double>(largest) - static_cast<double>(smallest);
    if (!std::isfinite(span) || !(span > 0.0)) return false;
    const double perStep = static_cast<double>(kSteps) / span;

    // Each place on the scale beside the key's index, the place in the high
    // half; the thread's arrays, kept from call to call.
    thread_local std::vector<std::uint64_t> placedKept, spareKept;
    if (placedKept.size() < count) {
        placedKept.resize(count);
        spareKept.resize(count);
    }
    std::uint64_t* placed = placedKept.data();
    std::uint64_t* spare = spareKept.data();
    std::array<std::array<std::uint32_t, kDigit + 1>, 2> counts{};
    for (std::size_t n = 0; n < count; ++n) {
        const double along =
            (static_cast<double>(keys[n]) - static_cast<double>(smallest)) * perStep;
        auto step = static_cast<std::uint32_t>(std::min(along, static_cast<double>(kSteps)));
        if (descending) step = kSteps - step;
        placed[n] = static_cast<std::uint64_t>(step) << 32 | n;
        ++counts[0][step & kDigit];
        ++counts[1][step >> kDigitBits];
    }
    for (std::size_t d = 0; d < 2; ++d) {
        const unsigned shift = 32 + static_cast<unsigned>(d) * kDigitBits;
        std::array<std::uint32_t, kDigit + 1>& place = counts[d];
        std::uint32_t start = 0;
        for (std::uint32_t& c : place) start += std::exchange(c, start);
        for (std::size_t n = 0; n < count; ++n) {
            const std::uint64_t p = placed[n];
            spare[place[(p >> shift) & kDigit]++] = p;
        }
        std::swap(placed, spare);
    }
    // Keys that share a place, in order by their bits: each is moved back
    // past those of its place that it comes before. Keys crowded into a few
    // places (one far from all the others) would make that slow: past as
    // many moves as keys, the radix sort of the bits takes them.
    std::size_t moves = 0;
    const auto bitsOf = [&](std::uint64_t p) {
        const std::uint32_t bits = orderedBits(keys[static_cast<std::uint32_t>(p)]);
        return descending ? ~bits : bits;
    };
    for (std::size_t n = 1; n < count; ++n) {
        const std::uint64_t p = placed[n];
        if (placed[n - 1] >> 32 != p >> 32) continue;
        const std::uint32_t bits = bitsOf(p);
        std::size_t m = n;
        for (; m > 0 && placed[m - 1] >> 32 == p >> 32; --m) {
            const std::uint32_t before = bitsOf(placed[m - 1]);
            if (before == bits) return false;
            if (before < bits) break;
            if (++moves > count) return false;
            placed[m] = placed[m - 1];
        }
        placed[m] = p;
    }
    for (std::size_t n = 0; n < count; ++n) from[n] = static_cast<std::uint32_t>(placed[n]);
    return true;
}

}  // namespace

bool scaledOrderOfDistinctSingles(const float* keys, std::size_t count, bool descending,
                                  std::uint32_t* from) {
    if (count < 2) return false;
    return count <= 2048 ? scaledOrder<8>(keys, count, descending, from)
                         : scaledOrder<11>(keys, count, descending, from);
}

}  // namespace zandrel
