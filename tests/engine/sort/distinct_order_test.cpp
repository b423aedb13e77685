#include "engine/sort/distinct_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/sort/reference_sort.h"

namespace zandrel {

namespace {

std::uint32_t nextRandom(std::uint64_t& state) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::uint32_t>(state >> 33);
}

// Keys of one shape: `distinct` ones all differ as the sort compares them.
std::vector<float> shapedScores(int shape, std::size_t count, std::uint64_t& state) {
    std::vector<float> keys(count);
    for (std::size_t n = 0; n < count; ++n) {
        const auto k = static_cast<float>(n);
        switch (shape) {
            case 0:  // scores as a varied pass makes them, spread around 0
                keys[n] = static_cast<float>(static_cast<std::int32_t>(nextRandom(state))) / 1e9f;
                break;
            case 1:  // ascending
                keys[n] = k * 0.5f - 100.0f;
                break;
            case 2:  // descending
                keys[n] = 100.0f - k * 0.25f;
                break;
            case 3:  // magnitudes over every exponent, both signs
                keys[n] = std::ldexp(1.0f + k / 8192.0f, static_cast<int>(n % 200) - 100) *
                          (n % 2 ? -1.0f : 1.0f);
                break;
            default:  // every bit pattern of a finite single
                do {
                    const std::uint32_t bits = nextRandom(state) ^ (nextRandom(state) << 16);
                    std::memcpy(&keys[n], &bits, sizeof bits);
                } while (!std::isfinite(keys[n]));
                break;
        }
    }
    return keys;
}

std::vector<std::uint32_t> plainOrder(const std::vector<float>& keys, bool descending) {
    std::vector<std::uint32_t> from(keys.size());
    referenceOrderOfSingles(keys.data(), keys.size(), descending, from.data());
    return from;
}

bool allDiffer(std::vector<float> keys) {
    std::vector<std::uint32_t> bits(keys.size());
    for (std::size_t n = 0; n < keys.size(); ++n) std::memcpy(&bits[n], &keys[n], 4);
    std::sort(bits.begin(), bits.end());
    return std::adjacent_find(bits.begin(), bits.end()) == bits.end();
}

// Keys that all differ: the radix sort finds the plain loop's order itself,
// for every size from none to a 111-team pool, both directions.
TEST(DistinctOrder, KeysThatAllDifferTakeThePlainLoopsOrderFromTheRadixSort) {
    std::uint64_t state = 11;
    for (std::size_t count : {0u, 1u, 2u, 3u, 17u, 256u, 257u, 1260u, 4995u}) {
        for (int shape = 0; shape <= 4; ++shape) {
            auto keys = shapedScores(shape, count, state);
            if (!allDiffer(keys)) continue;  // a rare draw of two equal ones
            for (bool descending : {false, true}) {
                std::vector<std::uint32_t> from(count, 0xFFFFFFFFu);
                ASSERT_TRUE(
                    radixOrderOfDistinctSingles(keys.data(), count, descending, from.data()))
                    << count << " keys, shape " << shape;
                ASSERT_EQ(from, plainOrder(keys, descending))
                    << count << " keys, shape " << shape << (descending ? " descending" : "");
            }
        }
    }
}

// The radix sort keeps its working arrays from call to call on a thread: a
// call after a larger one, and a larger after that, still find the plain
// loop's order, nothing of the calls before left in it.
TEST(DistinctOrder, CallsOfFallingAndRisingSizesOnOneThreadEachFindTheirOwnOrder) {
    std::uint64_t state = 23;
    for (std::size_t count : {4995u, 1260u, 3u, 0u, 2u, 1260u, 4995u, 17u, 6000u}) {
        auto keys = shapedScores(0, count, state);
        if (!allDiffer(keys)) continue;
        std::vector<std::uint32_t> from(count, 0xFFFFFFFFu);
        ASSERT_TRUE(radixOrderOfDistinctSingles(keys.data(), count, true, from.data())) << count;
        ASSERT_EQ(from, plainOrder(keys, true)) << count << " keys";
    }
}

// -0 and +0 are different keys to the sort: -0 first ascending, last
// descending, as the plain loop has them.
TEST(DistinctOrder, NegativeZeroAndZeroAreTwoKeys) {
    const std::vector<float> keys = {0.0f, 1.0f, -0.0f, -1.0f};
    for (bool descending : {false, true}) {
        std::vector<std::uint32_t> from(keys.size());
        ASSERT_TRUE(radixOrderOfDistinctSingles(keys.data(), keys.size(), descending, from.data()));
        EXPECT_EQ(from, plainOrder(keys, descending));
    }
    std::vector<std::uint32_t> from(keys.size());
    radixOrderOfDistinctSingles(keys.data(), keys.size(), false, from.data());
    EXPECT_EQ(from, (std::vector<std::uint32_t>{3, 2, 0, 1}));
}

// Two equal keys, or a NaN, and the order is the record sort's: equal keys
// where its partition steps leave them, which no radix sort knows.
TEST(DistinctOrder, EqualKeysOrANaNTakeTheRecordSortsOrder) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::uint64_t state = 3;
    struct Case {
        std::string label;
        std::vector<float> keys;
    };
    std::vector<Case> cases = {
        {"one pair equal", {3.0f, 1.0f, 2.0f, 1.0f, 5.0f}},
        {"all equal", std::vector<float>(300, 0.5f)},
        {"a NaN", {2.0f, nan, 1.0f, 4.0f}},
    };
    // A varied pass's scores with one score met twice far apart, and with
    // few values over many keys (scores without variance).
    auto spread = shapedScores(0, 4995, state);
    spread[4000] = spread[17];
    cases.push_back({"one pair among 4995", spread});
    std::vector<float> few(4995);
    for (std::size_t n = 0; n < few.size(); ++n)
        few[n] = static_cast<float>(nextRandom(state) % 40) / 8.0f - 2.0f;
    cases.push_back({"40 values over 4995 keys", few});
    for (const Case& c : cases) {
        for (bool descending : {false, true}) {
            std::vector<std::uint32_t> from(c.keys.size());
            EXPECT_FALSE(
                radixOrderOfDistinctSingles(c.keys.data(), c.keys.size(), descending, from.data()))
                << c.label;
            std::fill(from.begin(), from.end(), 0xFFFFFFFFu);
            sortOrderOfDistinctSingles(c.keys.data(), c.keys.size(), descending, from.data());
            EXPECT_EQ(from, plainOrder(c.keys, descending))
                << c.label << (descending ? " descending" : "");
        }
    }
}

}  // namespace

}  // namespace zandrel
