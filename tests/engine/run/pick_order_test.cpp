#include "engine/run/pick_order.h"

#include <gtest/gtest.h>

namespace zandrel {

namespace {

// Rounds of DraftOrder, the even ones reversed in a snake draft; the turn of
// a team in a round found in that round only.
TEST(PickOrder, RoundsOfTheDraftOrderAndEachTeamsTurnInARound) {
    const std::vector<int> order = {0, 2, 3, 1};  // team 2 drafts first
    EXPECT_EQ(pickOrder(order, DraftType::Standard, 2), (std::vector<int>{0, 2, 3, 1, 2, 3, 1}));
    const std::vector<int> snake = pickOrder(order, DraftType::Snake, 3);
    EXPECT_EQ(snake, (std::vector<int>{0, 2, 3, 1, 1, 3, 2, 2, 3, 1}));
    struct Case {
        int round, team, turn;
    };
    for (const Case c : {Case{1, 2, 1}, Case{1, 1, 3}, Case{2, 1, 4}, Case{2, 2, 6}, Case{3, 1, 9},
                         Case{4, 1, 0}, Case{0, 1, 0}, Case{1, 7, 0}}) {
        EXPECT_EQ(turnOf(snake, 3, c.round, c.team), c.turn)
            << "round " << c.round << ", team " << c.team;
    }
    EXPECT_EQ(pickOrder({0}, DraftType::Snake, 45), (std::vector<int>{0}));
    EXPECT_EQ(pickOrder(order, DraftType::Standard, 45).size(), 136u);
}

}  // namespace

}  // namespace zandrel
