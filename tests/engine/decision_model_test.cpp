#include "engine/decision_model.h"

#include <gtest/gtest.h>

#include <numeric>

#include "engine/pool_entry.h"
#include "support/league_builder.h"

namespace {

constexpr std::int16_t kQB = 0x0000, kHB = 0x020F, kFB = 0x010F, kC = 0x0511, kK = 0x0D0D,
                       kP = 0x0E0E, kUnknown = 0x0F0F;

struct Candidate {
    int player;
    std::int16_t position;
};

// One evaluation whose team blocks list the same players in the orders
// given, and the TakenTable of those players.
class Walk {
  public:
    Walk(const std::vector<std::vector<Candidate>>& blocks, std::vector<bool> human = {}) {
        const int count = static_cast<int>(blocks.at(0).size());
        file_.create(static_cast<int>(blocks.size()), count);
        for (const Candidate& c : blocks[0])
            taken.append(static_cast<std::int16_t>(c.player), c.position);
        for (std::size_t t = 0; t < blocks.size(); ++t) {
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * 32);
            for (int b = 0; b < count; ++b) {
                PoolEntry e;
                e.player = static_cast<std::int16_t>(blocks[t][static_cast<std::size_t>(b)].player);
                e.position = blocks[t][static_cast<std::size_t>(b)].position;
                e.score = static_cast<float>(count - b);
                encodePoolEntry(e, bytes.data() + b * 32);
            }
            file_.writeRecords(static_cast<int>(t) + 1, 1, bytes.data(), count);
        }
        if (human.empty()) human.assign(blocks.size(), false);
        human.insert(human.begin(), false);
        model = std::make_unique<DecisionModel>(file_, taken, human);
        model->initNeeds();
    }

    // Books every need of the team away with computer picks of nobody.
    void fillNeeds(int team) {
        for (int c = 1; c <= 10; ++c) {
            while (model->needCount(team, c) > 0) model->bookHumanPick(team, codeOf(c));
        }
    }
    static std::int16_t codeOf(int category) {
        static const std::int16_t codes[] = {0x0000, 0x020F, 0x0410, 0x0511, 0x0611,
                                             0x0812, 0x0A0A, 0x0B13, 0x0D0D, 0x0E0E};
        return codes[category - 1];
    }

    TakenTable taken;
    std::unique_ptr<DecisionModel> model;

  private:
    EvaluationImage file_;
};

TEST(DecisionModel, InitialNeedsAddUpTo34) {
    Walk walk({{{1, kQB}}, {{1, kQB}}});
    const int expected[] = {2, 3, 5, 1, 5, 4, 5, 7, 1, 1};
    int sum = 0;
    for (int t = 1; t <= 2; ++t) {
        for (int c = 1; c <= 10; ++c) {
            EXPECT_EQ(walk.model->needCount(t, c), expected[c - 1]);
            sum += walk.model->needCount(t, c);
        }
        EXPECT_FALSE(walk.model->needsFilled(t));
    }
    EXPECT_EQ(sum, 68);
}

TEST(DecisionModel, SkipsTakenPlayersAndBooksTheComputersNeed) {
    Walk walk({{{1, kQB}, {2, kHB}, {3, kQB}}});
    walk.taken.markDrafted(1);
    EXPECT_EQ(walk.model->choose(1), 2);
    EXPECT_EQ(walk.model->needCount(1, 2), 2);
    walk.taken.markDrafted(2);
    EXPECT_EQ(walk.model->choose(1), 3);
    EXPECT_EQ(walk.model->needCount(1, 1), 1);
}

TEST(DecisionModel, OpenNeedsOnlyTakeNeededCategories) {
    Walk walk({{{1, kC}, {2, kC}, {3, kK}}});
    EXPECT_EQ(walk.model->choose(1), 1);
    walk.taken.markDrafted(1);
    // The one C needed is booked; the second C is passed over for the K.
    EXPECT_EQ(walk.model->choose(1), 3);
    EXPECT_EQ(walk.model->needCount(1, 4), 0);
    EXPECT_EQ(walk.model->needCount(1, 9), 0);
}

TEST(DecisionModel, OpenNeedsWithNothingLeftPassWithoutBooking) {
    Walk walk({{{1, kK}, {2, kK}, {3, kUnknown}}});
    walk.taken.markDrafted(1);
    walk.model->bookHumanPick(1, kK);  // K need used up
    std::array<int, 10> before{};
    for (int c = 1; c <= 10; ++c) before[c - 1] = walk.model->needCount(1, c);
    EXPECT_EQ(walk.model->choose(1), 0);
    for (int c = 1; c <= 10; ++c) EXPECT_EQ(walk.model->needCount(1, c), before[c - 1]) << c;
}

TEST(DecisionModel, FilledNeedsSkipCategoriesAnyTeamStillNeeds) {
    const std::vector<Candidate> block = {{1, kQB}, {2, kHB}, {3, kUnknown}, {4, kP}, {5, kFB}};
    Walk walk({block, block});
    walk.fillNeeds(1);
    ASSERT_TRUE(walk.model->needsFilled(1));
    for (int c = 1; c <= 10; ++c) EXPECT_TRUE(walk.model->positionButtonVisible(1, c));
    // Team 2 still needs everything: nothing is acceptable to team 1.
    EXPECT_EQ(walk.model->choose(1), 0);
    // Once team 2 needs no P, team 1 takes the P, skipping QB, HB and the
    // player without a position, and drives its own P count below 0.
    walk.model->bookHumanPick(2, kP);
    EXPECT_EQ(walk.model->choose(1), 4);
    EXPECT_EQ(walk.model->needCount(1, 10), -1);
    walk.taken.markDrafted(4);
    // With the backs needed by team 2 and nothing else left, team 1 passes.
    EXPECT_EQ(walk.model->choose(1), 0);
}

TEST(DecisionModel, PlayerWithoutACategoryIsNeverChosen) {
    Walk walk({{{1, kUnknown}, {2, kUnknown}}, {{1, kUnknown}, {2, kUnknown}}});
    EXPECT_EQ(walk.model->choose(1), 0);
    walk.fillNeeds(1);
    walk.fillNeeds(2);
    EXPECT_EQ(walk.model->choose(1), 0);
}

TEST(DecisionModel, HumanRecommendationBooksNothingAndTheHumanPickBooksOnce) {
    Walk walk({{{1, kQB}, {2, kQB}}}, {true});
    EXPECT_EQ(walk.model->choose(1), 1);
    EXPECT_EQ(walk.model->choose(1), 1);
    EXPECT_EQ(walk.model->needCount(1, 1), 2);
    walk.model->bookHumanPick(1, kK);
    walk.model->bookHumanPick(1, kK);
    EXPECT_EQ(walk.model->needCount(1, 9), -1);
    // Open needs: the K button is gone, the others stay.
    EXPECT_FALSE(walk.model->positionButtonVisible(1, 9));
    EXPECT_TRUE(walk.model->positionButtonVisible(1, 1));
}

TEST(DecisionModel, ALongWalkPastTakenAndUnwantedPlayersFindsTheFirstAcceptableOne) {
    // 400 players: the first 399 are taken or of a category no longer
    // needed, and a second walk starts again past the taken ones.
    std::vector<Candidate> block;
    for (int n = 1; n <= 400; ++n) block.push_back({n, n == 400 ? kK : kC});
    Walk walk({block});
    for (int n = 1; n <= 300; ++n) walk.taken.markDrafted(n);
    walk.model->bookHumanPick(1, kC);
    EXPECT_EQ(walk.model->choose(1), 400);
    walk.taken.markDrafted(400);
    EXPECT_EQ(walk.model->choose(1), 0);
}

}  // namespace
