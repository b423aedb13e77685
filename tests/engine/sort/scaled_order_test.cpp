// The order by places on a scale against the plain loop: the same order for
// keys that all differ, of every shape, or false.
#include "engine/sort/scaled_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/sort/distinct_order.h"
#include "engine/sort/reference_sort.h"

namespace zandrel {

namespace {

std::uint32_t nextRandom(std::uint64_t& state) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::uint32_t>(state >> 33);
}

std::vector<std::uint32_t> plainOrder(const std::vector<float>& keys, bool descending) {
    std::vector<std::uint32_t> from(keys.size());
    referenceOrderOfSingles(keys.data(), keys.size(), descending, from.data());
    return from;
}

bool allDiffer(const std::vector<float>& keys) {
    std::vector<std::uint32_t> bits(keys.size());
    for (std::size_t n = 0; n < keys.size(); ++n) std::memcpy(&bits[n], &keys[n], 4);
    std::sort(bits.begin(), bits.end());
    return std::adjacent_find(bits.begin(), bits.end()) == bits.end();
}

// Keys of one shape.
std::vector<float> shapedKeys(int shape, std::size_t count, std::uint64_t& state) {
    std::vector<float> keys(count);
    for (std::size_t n = 0; n < count; ++n) {
        const auto k = static_cast<float>(n);
        const auto r = static_cast<float>(static_cast<std::int32_t>(nextRandom(state)));
        switch (shape) {
            case 0:  // a varied pass: scores of a few values, each moved by a noise
                keys[n] = static_cast<float>(nextRandom(state) % 7) * 0.5f + r / 2e9f;
                break;
            case 1:  // spread evenly around 0
                keys[n] = r / 1e9f;
                break;
            case 2:  // ascending, then descending: no key shares a place
                keys[n] = n % 2 ? k * 0.5f - 100.0f : 100.0f - k * 0.25f - 0.125f;
                break;
            case 3:                                  // neighbours a bit apart: many share a place
                keys[n] = 1.0f + k * 1.1920929e-7f;  // one float apart
                if (n == 0) keys[n] = -1.0f;
                break;
            case 4:  // -0 and +0 among them
                keys[n] = n == 0 ? -0.0f : n == 1 ? 0.0f : r / 1e9f;
                break;
            case 5:  // one key far from the crowd of the others
                keys[n] = n == count / 2 ? 1e30f : r / 1e9f;
                break;
            default:  // magnitudes over every exponent, both signs
                keys[n] = std::ldexp(1.0f + k / 8192.0f, static_cast<int>(n % 200) - 100) *
                          (n % 2 ? -1.0f : 1.0f);
                break;
        }
    }
    return keys;
}

// Either the plain loop's order or false, for every shape and size on both
// sides of the digit widths' bound; and the shapes a varied pass makes are
// taken here, not left to the next way.
TEST(ScaledOrder, KeysThatAllDifferGetThePlainLoopsOrderOrFalse) {
    std::uint64_t state = 31;
    for (std::size_t count : {2u, 3u, 17u, 256u, 1260u, 2048u, 2049u, 4995u}) {
        for (int shape = 0; shape <= 6; ++shape) {
            const auto keys = shapedKeys(shape, count, state);
            if (!allDiffer(keys)) continue;
            for (bool descending : {false, true}) {
                std::vector<std::uint32_t> from(count, 0xFFFFFFFFu);
                const bool ordered =
                    scaledOrderOfDistinctSingles(keys.data(), count, descending, from.data());
                if (ordered) {
                    ASSERT_EQ(from, plainOrder(keys, descending))
                        << count << " keys, shape " << shape << (descending ? " descending" : "");
                }
                std::vector<std::uint32_t> any(count, 0xFFFFFFFFu);
                sortOrderOfDistinctSingles(keys.data(), count, descending, any.data());
                ASSERT_EQ(any, plainOrder(keys, descending))
                    << count << " keys, shape " << shape << (descending ? " descending" : "");
                // A varied pass's shapes are its own to order; keys crowded
                // around one far away are left to the radix sort of the bits.
                if ((shape == 0 || shape == 1 || shape == 2 || shape == 4) && count >= 3) {
                    EXPECT_TRUE(ordered) << count << " keys, shape " << shape;
                }
                if (shape == 5 && count >= 17) {
                    EXPECT_FALSE(ordered) << count << " keys, shape " << shape;
                }
            }
        }
    }
}

// What it leaves to the other ways: equal keys, a NaN, an infinity, fewer
// than two keys, one value for all.
TEST(ScaledOrder, EqualKeysNaNInfinityAndTooFewKeysAreNotItsToOrder) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::vector<float>> cases = {
        {},          {1.0f},       {1.0f, 2.0f, 1.0f}, {0.5f, nan, 0.25f},
        {1.0f, inf}, {-inf, 0.0f}, {3.0f, 3.0f},       {2.0f, 1.0f, 2.0f, 0.5f},
    };
    for (const auto& keys : cases) {
        for (bool descending : {false, true}) {
            std::vector<std::uint32_t> from(keys.size());
            EXPECT_FALSE(
                scaledOrderOfDistinctSingles(keys.data(), keys.size(), descending, from.data()))
                << keys.size() << " keys";
            sortOrderOfDistinctSingles(keys.data(), keys.size(), descending, from.data());
            EXPECT_EQ(from, plainOrder(keys, descending)) << keys.size() << " keys";
        }
    }
}

}  // namespace

}  // namespace zandrel
