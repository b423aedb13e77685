#include "engine/picks/lottery_order.h"

#include <utility>

namespace zandrel {

namespace {

// SplitMix64: a counter-based generator, each output a function of the seed
// and its place in the sequence.
std::uint64_t splitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Uniform in 0..bound-1 by rejection, so no place is favoured.
std::uint64_t below(std::uint64_t& state, std::uint64_t bound) {
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    for (;;) {
        const std::uint64_t draw = splitMix(state);
        if (draw < limit) return draw % bound;
    }
}

}  // namespace

std::vector<int> lotteryOrder(int teamCount, std::uint64_t seed) {
    std::vector<int> order(static_cast<std::size_t>(teamCount < 0 ? 0 : teamCount) + 1, 0);
    for (int p = 1; p <= teamCount; ++p) order[static_cast<std::size_t>(p)] = p;
    std::uint64_t state = seed;
    // Fisher-Yates, from the last position down.
    for (int p = teamCount; p > 1; --p) {
        const int q = 1 + static_cast<int>(below(state, static_cast<std::uint64_t>(p)));
        std::swap(order[static_cast<std::size_t>(p)], order[static_cast<std::size_t>(q)]);
    }
    return order;
}

}  // namespace zandrel
