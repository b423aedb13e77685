// The walk by place bits (ranked_walk.h) against the plain walk, record by
// record: two decision models over one evaluation and one taken table must
// choose the same players for the same reasons, turn after turn, whatever
// the blocks, the drafted, the needs and the clears.
#include "engine/decisions/ranked_walk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/decisions/decision_model.h"
#include "engine/evaluation/evaluation_image.h"
#include "engine/pool/pool_entry.h"
#include "engine/pool/taken_table.h"

namespace zandrel {

namespace {

class Lcg {
  public:
    explicit Lcg(std::uint32_t seed) : state_(0x2545F4914F6CDD1Dull ^ seed) {}
    std::uint32_t below(std::uint32_t n) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(state_ >> 33) % n;
    }

  private:
    std::uint64_t state_;
};

// The fifteen positions, an unknown code and a code whose high byte names a
// position with the wrong low byte (no category either).
constexpr std::int16_t kCodes[17] = {0x0000, 0x010F, 0x020F, 0x0310, 0x0410,    0x0511,
                                     0x0611, 0x0711, 0x0812, 0x0912, 0x0A0A,    0x0B13,
                                     0x0C13, 0x0D0D, 0x0E0E, 0x0F0F, 0x0410 + 1};

struct Case {
    int poolSize;
    int teams;
    int humanEvery;  // every n-th team human-owned, 0 for none
};

// What both walks must agree on after every turn.
struct Seen {
    int picks = 0;
    int sharedRankings = 0;
    int clears = 0;
    int namedTwoOrMore = 0;
    int pastFirstWord = 0;
    int passes = 0;
    int bitsTurns = 0;  // turns of a team whose ranking another team holds
};

void playOut(const Case& c, std::uint32_t seed, Seen& seen) {
    Lcg random(seed);
    const auto count = static_cast<std::size_t>(c.poolSize);
    TakenTable taken;
    std::vector<std::uint8_t> entries(count * 32);
    std::vector<int> playerOf(count);
    for (std::size_t j = 0; j < count; ++j) {
        // About one player in ten is rostered twice: the same number again.
        const bool again = j > 0 && random.below(10) == 0;
        playerOf[j] =
            again ? playerOf[random.below(static_cast<std::uint32_t>(j))] : static_cast<int>(j) + 1;
        PoolEntry e;
        e.player = static_cast<std::int16_t>(playerOf[j]);
        e.position = kCodes[random.below(17)];
        taken.append(e.player, e.position);
        encodePoolEntry(e, entries.data() + j * 32);
    }
    EvaluationImage image;
    image.create(c.teams, std::move(entries));
    std::vector<bool> shared(static_cast<std::size_t>(c.teams) + 1, false);
    for (int t = 1; t <= c.teams; ++t) {
        // Some teams repeat an earlier team's block, and so share its list.
        if (t > 1 && random.below(3) == 0) {
            const int earlier =
                1 + static_cast<int>(random.below(static_cast<std::uint32_t>(t - 1)));
            image.repeatBlock(t, earlier);
            shared[static_cast<std::size_t>(t)] = true;
            shared[static_cast<std::size_t>(earlier)] = true;
            ++seen.sharedRankings;
            continue;
        }
        std::uint16_t* block = image.rankedEntries(t);
        for (std::size_t b = 0; b < count; ++b) block[b] = static_cast<std::uint16_t>(b);
        for (std::size_t b = count - 1; b > 0; --b)
            std::swap(block[b], block[random.below(static_cast<std::uint32_t>(b + 1))]);
        for (std::size_t b = 0; b < count; ++b)
            image.rankedScores(t)[b] = static_cast<float>(count - b);
    }
    std::vector<bool> human(static_cast<std::size_t>(c.teams) + 1, false);
    if (c.humanEvery > 0)
        for (int t = c.humanEvery; t <= c.teams; t += c.humanEvery)
            human[static_cast<std::size_t>(t)] = true;
    DecisionModel plain(image, taken, human, PickWalk::RecordByRecord);
    DecisionModel bits(image, taken, human, PickWalk::PlaceBits);
    plain.initNeeds();
    bits.initNeeds();
    const int turns = 60 * c.teams;
    for (int turn = 0; turn < turns; ++turn) {
        const int team = 1 + static_cast<int>(random.below(static_cast<std::uint32_t>(c.teams)));
        const bool explain = random.below(5) != 0;
        seen.bitsTurns += shared[static_cast<std::size_t>(team)];
        PickReason plainWhy, bitsWhy;
        const int expected = plain.choose(team, explain ? &plainWhy : nullptr);
        const int got = bits.choose(team, explain ? &bitsWhy : nullptr);
        ASSERT_EQ(got, expected) << "turn " << turn << " team " << team;
        ASSERT_EQ(bits.recordsExamined(), plain.recordsExamined()) << "turn " << turn;
        if (explain) {
            ASSERT_EQ(bitsWhy.rank, plainWhy.rank) << "turn " << turn;
            ASSERT_EQ(bitsWhy.score, plainWhy.score);
            ASSERT_EQ(bitsWhy.taken, plainWhy.taken) << "turn " << turn;
            ASSERT_EQ(bitsWhy.filled, plainWhy.filled) << "turn " << turn;
            ASSERT_EQ(bitsWhy.noPosition, plainWhy.noPosition) << "turn " << turn;
            ASSERT_EQ(bitsWhy.ownNeedsFilled, plainWhy.ownNeedsFilled);
            ASSERT_EQ(bitsWhy.filledPositions, plainWhy.filledPositions) << "turn " << turn;
            seen.namedTwoOrMore += plainWhy.filledPositions.size() >= 2;
            seen.pastFirstWord += plainWhy.rank > 64;
        }
        for (int category = 1; category <= 10; ++category)
            ASSERT_EQ(bits.needCount(team, category), plain.needCount(team, category));
        if (expected == 0) {
            ++seen.passes;
        } else {
            ++seen.picks;
            if (human[static_cast<std::size_t>(team)]) {
                plain.bookHumanPick(team, taken.positionOf(expected));
                bits.bookHumanPick(team, taken.positionOf(expected));
            }
            taken.markDrafted(expected);
        }
        // Players drafted outside the walks (another seat's pick), now and
        // then the table made whole again (an undo to the start).
        if (random.below(6) == 0)
            taken.markDrafted(playerOf[random.below(static_cast<std::uint32_t>(count))]);
        if (random.below(400) == 0) {
            taken.clearTaken();
            ++seen.clears;
        }
    }
}

TEST(RankedWalk, ChoosesAsThePlainWalkDoesForEveryReason) {
    // Pools on either side of a word of places, and long ones.
    const Case cases[] = {{1, 1, 0},    {2, 2, 0},    {40, 3, 0},   {63, 2, 2},  {64, 4, 0},
                          {65, 3, 3},   {127, 5, 0},  {128, 2, 0},  {129, 6, 2}, {300, 8, 4},
                          {700, 12, 0}, {1500, 9, 5}, {2000, 28, 0}};
    Seen seen;
    std::uint32_t seed = 1;
    for (const Case& c : cases)
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(::testing::Message()
                         << "pool " << c.poolSize << " teams " << c.teams << " seed " << seed);
            playOut(c, seed++, seen);
            if (::testing::Test::HasFatalFailure()) return;
        }
    // The cases the walks could part on all came up.
    EXPECT_GT(seen.picks, 5000);
    EXPECT_GT(seen.passes, 100);
    EXPECT_GT(seen.sharedRankings, 30);
    EXPECT_GT(seen.bitsTurns, 5000);
    EXPECT_GT(seen.clears, 10);
    EXPECT_GT(seen.namedTwoOrMore, 500);
    EXPECT_GT(seen.pastFirstWord, 500);
}

// Only a ranking two teams hold is walked by its bits; one that is not the
// pool's entries each once (a block never written is entry 0 at every
// place) leaves every walk to the plain one, which reads it as it stands.
TEST(RankedWalk, TakesOnlyTheRankingsTeamsShareAndOnlyWhole) {
    std::vector<RankedWalks::EntryFacts> entries(3, RankedWalks::EntryFacts{1, 1, 0});
    const std::uint16_t permutation[3] = {2, 0, 1};
    const std::uint16_t other[3] = {0, 2, 1};
    const std::uint16_t repeats[3] = {0, 0, 0};
    const RankedWalks shared(entries, {nullptr, permutation, other, permutation});
    EXPECT_TRUE(shared.usable());
    EXPECT_TRUE(shared.walks(1));
    EXPECT_FALSE(shared.walks(2));
    EXPECT_TRUE(shared.walks(3));
    EXPECT_FALSE(shared.walks(4));
    const RankedWalks alone(entries, {nullptr, permutation, repeats});
    EXPECT_TRUE(alone.usable());
    EXPECT_FALSE(alone.walks(1));
    EXPECT_FALSE(alone.walks(2));
    EXPECT_FALSE(RankedWalks(entries, {nullptr, repeats, repeats}).usable());
}

}  // namespace

}  // namespace zandrel
