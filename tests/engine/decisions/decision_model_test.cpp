#include "engine/decisions/decision_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "engine/pool/pool_entry.h"
#include "league/positions.h"
#include "support/league_builder.h"

namespace zandrel {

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
        const std::vector<Candidate>& pool = blocks.at(0);
        const auto count = pool.size();
        std::vector<std::uint8_t> entries(count * 32);
        for (std::size_t j = 0; j < count; ++j) {
            taken.append(static_cast<std::int16_t>(pool[j].player), pool[j].position);
            PoolEntry e;
            e.player = static_cast<std::int16_t>(pool[j].player);
            e.position = pool[j].position;
            encodePoolEntry(e, entries.data() + j * 32);
        }
        file_.create(static_cast<int>(blocks.size()), std::move(entries));
        for (std::size_t t = 0; t < blocks.size(); ++t) {
            const int team = static_cast<int>(t) + 1;
            // Each place is the first entry of its player and position that
            // no earlier place of the block stands for.
            std::vector<bool> placed(count, false);
            for (std::size_t b = 0; b < count; ++b) {
                const Candidate& c = blocks[t].at(b);
                std::size_t j = 0;
                while (j < count &&
                       (placed[j] || pool[j].player != c.player || pool[j].position != c.position))
                    ++j;
                if (j == count) throw std::invalid_argument("a block of other players");
                placed[j] = true;
                file_.rankedEntries(team)[b] = static_cast<std::uint16_t>(j);
                file_.rankedScores(team)[b] = static_cast<float>(count - b);
            }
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
    for (int c = 1; c <= 10; ++c) EXPECT_TRUE(walk.model->mayTake(1, c));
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
    EXPECT_FALSE(walk.model->mayTake(1, 9));
    EXPECT_TRUE(walk.model->mayTake(1, 1));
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

TEST(DecisionModel, AClearedTakenTableSendsTheWalkBackToTheTop) {
    Walk walk({{{1, kQB}, {2, kUnknown}, {3, kQB}, {4, kHB}}});
    walk.taken.markDrafted(1);
    walk.taken.markDrafted(3);
    PickReason why;
    EXPECT_EQ(walk.model->choose(1, &why), 4);
    EXPECT_EQ(why.taken, 2);
    walk.taken.clearTaken();
    EXPECT_EQ(walk.model->choose(1, &why), 1);
    EXPECT_EQ(why.rank, 1);
    EXPECT_EQ(why.taken + why.noPosition + why.filled, 0);
}

// The account of a pick, case by case: a small hand-made draft of one or
// two teams, a few players drafted and needs booked, then the team's choice.
struct ReasonCase {
    const char* name;
    std::vector<Candidate> block;
    std::vector<int> drafted;
    std::vector<std::int16_t> booked;  // the team's own picks of these positions
    bool fillOwnNeeds;                 // every need of team 1 booked away first
    int chosen;
    PickReason expected;
    const char* sentence;
};

TEST(DecisionModel, ExplainsEveryPickByWhatItPassedOver) {
    const ReasonCase cases[] = {
        {"best ranked",
         {{1, kQB}, {2, kHB}},
         {},
         {},
         false,
         1,
         {1, 2.0f, 0, 0, 0, false, {}},
         "Profile pick: ranked 1st, score 2."},
        {"taken",
         {{1, kQB}, {2, kHB}, {3, kC}},
         {1, 2},
         {},
         false,
         3,
         {3, 1.0f, 2, 0, 0, false, {}},
         "Profile pick: ranked 3rd, score 1; passed over 2 better-ranked: 2 already taken."},
        {"need filled",
         {{1, kK}, {2, kQB}, {3, kC}},
         {},
         {kK},
         false,
         2,
         {2, 2.0f, 0, 1, 0, false, {"KK"}},
         "Profile pick: ranked 2nd, score 2; passed over 1 better-ranked: 1 at a position "
         "already filled (KK)."},
        {"several positions",
         {{1, kK}, {2, kQB}, {3, kP}, {4, kK}, {5, kUnknown}, {6, kHB}},
         {2},
         {kK, kP},
         false,
         6,
         {6, 1.0f, 1, 3, 1, false, {"KK", "PP"}},
         "Profile pick: ranked 6th, score 1; passed over 5 better-ranked: 1 already taken, 3 at "
         "positions already filled (KK, PP), 1 of no position to draft."},
        {"own needs filled",
         {{1, kQB}, {2, kFB}, {3, kP}},
         {},
         {},
         true,
         3,
         {3, 1.0f, 0, 2, 0, true, {"QB", "FB"}},
         "Profile pick: ranked 3rd, score 1; passed over 2 better-ranked: 2 at positions other "
         "teams still need (QB, FB)."},
    };
    for (const ReasonCase& c : cases) {
        SCOPED_TRACE(c.name);
        Walk walk({c.block, c.block});
        for (int player : c.drafted) walk.taken.markDrafted(player);
        for (std::int16_t position : c.booked) walk.model->bookHumanPick(1, position);
        if (c.fillOwnNeeds) {
            walk.fillNeeds(1);
            // Team 2 needs no P any more, so team 1 may take one.
            walk.model->bookHumanPick(2, kP);
        }
        PickReason why;
        ASSERT_EQ(walk.model->choose(1, &why), c.chosen);
        EXPECT_EQ(why.rank, c.expected.rank);
        EXPECT_EQ(why.score, c.expected.score);
        EXPECT_EQ(why.taken, c.expected.taken);
        EXPECT_EQ(why.filled, c.expected.filled);
        EXPECT_EQ(why.noPosition, c.expected.noPosition);
        EXPECT_EQ(why.ownNeedsFilled, c.expected.ownNeedsFilled);
        EXPECT_EQ(why.filledPositions, c.expected.filledPositions);
        EXPECT_EQ(profilePickReason(why),
                  std::string(c.sentence) + (std::string(c.sentence).back() == '.' ? "" : "."));
        // The place and score a pick holds, whoever made it.
        const PickReason ranked = walk.model->rankOf(1, c.chosen);
        EXPECT_EQ(ranked.rank, c.expected.rank);
        EXPECT_EQ(ranked.score, c.expected.score);
    }
}

TEST(DecisionModel, OrdinalsTakeTheirEnglishEndings) {
    const std::pair<int, const char*> cases[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},     {4, "4th"},     {11, "11th"},    {12, "12th"},
        {13, "13th"}, {21, "21st"}, {102, "102nd"}, {111, "111th"}, {1000, "1000th"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(ordinal(n), text) << n;
}

TEST(DecisionModel, AHumanPickSaysWhetherItFollowedTheProfile) {
    PickReason why;
    why.rank = 2;
    why.score = 0.5f;
    why.taken = 1;
    EXPECT_EQ(followedProfileReason(why),
              "Followed the profile: ranked 2nd, score 0.5; passed over 1 better-ranked: 1 "
              "already taken.");
    EXPECT_EQ(handPickReason("Joe Bloggs QB"),
              "Hand pick, in place of the recommended Joe Bloggs QB.");
    EXPECT_EQ(handPickReason(""), "Hand pick, the profile's own choice too.");
}

}  // namespace

namespace {

// The reason of every pick, counted and named as a walk down the team's
// block would: taken, of no position, or of a category not accepted (their
// positions, each once, best-ranked first). Checked against that walk over
// random blocks, drafts and needs.
TEST(DecisionModelReasons, CountWhatThePickPassedOverAsAWalkWould) {
    const std::int16_t codes[] = {0x0000, 0x010F, 0x020F, 0x0310, 0x0410, 0x0511, 0x0611, 0x0711,
                                  0x0812, 0x0912, 0x0A0A, 0x0B13, 0x0C13, 0x0D0D, 0x0E0E, 0x0F0F};
    std::uint32_t state = 12345;
    auto next = [&state](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    int sawTaken = 0, sawFilled = 0, sawNoPosition = 0, sawTwice = 0;
    for (int trial = 0; trial < 20; ++trial) {
        const int count = 120;
        std::vector<Candidate> players;
        for (int p = 1; p <= count; ++p) players.push_back({p, codes[next(16)]});
        // A player rostered twice stands twice in every block: once he is
        // taken, both of his places count as taken.
        for (int twice = 0; twice < 12; ++twice) players.push_back(players[next(count)]);
        std::vector<std::vector<Candidate>> blocks(3, players);
        for (auto& block : blocks)
            for (std::size_t i = block.size() - 1; i > 0; --i)
                std::swap(block[i], block[next(static_cast<std::uint32_t>(i + 1))]);
        Walk walk(blocks);
        for (int turn = 0; turn < 150; ++turn) {
            const int team = 1 + static_cast<int>(next(3));
            const auto& block = blocks[static_cast<std::size_t>(team - 1)];
            // Which categories the team accepts now, as the model decides.
            const bool filled = walk.model->needsFilled(team);
            std::vector<bool> accepted(11, false);
            for (int c = 1; c <= 10; ++c) {
                bool anyNeeds = false;
                for (int t = 1; t <= 3; ++t) anyNeeds |= walk.model->needCount(t, c) > 0;
                accepted[static_cast<std::size_t>(c)] =
                    filled ? !anyNeeds : walk.model->needCount(team, c) > 0;
            }
            PickReason expected;
            int pick = 0;
            std::vector<int> takenSeen;
            bool twiceBefore = false;
            for (std::size_t b = 0; b < block.size() && pick == 0; ++b) {
                const Candidate& c = block[b];
                const int category = positionCategory(c.position);
                if (category == 0) {
                    ++expected.noPosition;
                } else if (walk.taken.isTaken(c.player)) {
                    ++expected.taken;
                    twiceBefore |=
                        std::find(takenSeen.begin(), takenSeen.end(), c.player) != takenSeen.end();
                    takenSeen.push_back(c.player);
                } else if (!accepted[static_cast<std::size_t>(category)]) {
                    ++expected.filled;
                    const std::string label = positionShortLabel(c.position);
                    auto& labels = expected.filledPositions;
                    if (std::find(labels.begin(), labels.end(), label) == labels.end())
                        labels.push_back(label);
                } else {
                    pick = c.player;
                    expected.rank = static_cast<int>(b) + 1;
                }
            }
            PickReason why;
            EXPECT_EQ(walk.model->choose(team, &why), pick);
            if (pick == 0) continue;
            EXPECT_EQ(why.rank, expected.rank);
            EXPECT_EQ(why.taken, expected.taken);
            EXPECT_EQ(why.noPosition, expected.noPosition);
            EXPECT_EQ(why.filled, expected.filled);
            EXPECT_EQ(why.filledPositions, expected.filledPositions);
            sawTaken += why.taken > 0;
            sawFilled += why.filledPositions.size() > 1;
            sawNoPosition += why.noPosition > 0;
            sawTwice += twiceBefore;
            walk.taken.markDrafted(pick);
            if (next(4) == 0) walk.taken.markDrafted(1 + static_cast<int>(next(count)));
        }
    }
    // The cases the reasons tell apart all came up.
    EXPECT_GT(sawTaken, 100);
    EXPECT_GT(sawFilled, 10);
    EXPECT_GT(sawNoPosition, 100);
    EXPECT_GT(sawTwice, 10);
}

}  // namespace

}  // namespace zandrel
