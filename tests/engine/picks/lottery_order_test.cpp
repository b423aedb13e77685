#include "engine/picks/lottery_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace zandrel {

namespace {

// Every team once, entry 0 unused, the same order for the same seed, and
// the seeds reach every team to every position.
TEST(LotteryOrder, IsAPermutationNamedByItsSeed) {
    for (int teams : {0, 1, 2, 3, 12, 28}) {
        SCOPED_TRACE(teams);
        for (std::uint64_t seed : {0ull, 1ull, 42ull, 0xFFFFFFFFFFFFFFFFull}) {
            const std::vector<int> order = lotteryOrder(teams, seed);
            ASSERT_EQ(order.size(), static_cast<std::size_t>(teams) + 1);
            EXPECT_EQ(order[0], 0);
            std::vector<int> sorted(order.begin() + 1, order.end());
            std::sort(sorted.begin(), sorted.end());
            for (int p = 1; p <= teams; ++p) EXPECT_EQ(sorted[static_cast<std::size_t>(p - 1)], p);
            EXPECT_EQ(lotteryOrder(teams, seed), order);
        }
    }
    std::set<std::vector<int>> orders;
    std::set<int> firsts;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        const std::vector<int> order = lotteryOrder(28, seed);
        orders.insert(order);
        firsts.insert(order[1]);
    }
    EXPECT_EQ(orders.size(), 200u);
    EXPECT_EQ(firsts.size(), 28u) << "some team never drew the first pick";
}

// The order is fixed by the generator spelled out in the source, not by a
// library's distributions: a seed a user noted keeps naming the same order
// (these orders were worked out apart from this code, from SplitMix64 and
// Fisher-Yates).
TEST(LotteryOrder, KeepsTheOrderASeedNamed) {
    EXPECT_EQ(lotteryOrder(8, 1), (std::vector<int>{0, 5, 4, 3, 8, 6, 7, 1, 2}));
    EXPECT_EQ(lotteryOrder(8, 2), (std::vector<int>{0, 6, 3, 8, 5, 2, 4, 1, 7}));
}

}  // namespace

}  // namespace zandrel
