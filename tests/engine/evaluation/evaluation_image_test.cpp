// The evaluation image: blocks held by several teams (a repeated pass, a
// ranking alike) read as if each team had written its own, and writing one
// team's block never changes another's.
#include "engine/evaluation/evaluation_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pool/pool_entry.h"

namespace zandrel {

namespace {

constexpr int kPool = 5;

std::vector<std::uint8_t> entries() {
    std::vector<std::uint8_t> bytes(kPool * 32);
    for (int j = 0; j < kPool; ++j) {
        PoolEntry e;
        e.player = static_cast<std::int16_t>(100 + j);
        e.position = static_cast<std::int16_t>(0x0100 * (j + 1));
        encodePoolEntry(e, bytes.data() + j * 32);
    }
    return bytes;
}

// A block: the entries in an order, a score and a z value for each place.
struct Block {
    std::vector<std::uint16_t> order;
    float scoreBase;
};

void write(EvaluationImage& image, int team, const Block& block) {
    for (int b = 0; b < kPool; ++b) {
        image.rankedEntries(team)[b] = block.order[static_cast<std::size_t>(b)];
        image.rankedScores(team)[b] = block.scoreBase - static_cast<float>(b);
        image.rankedZ(team)[b] = block.scoreBase / 2 - static_cast<float>(b);
    }
}

TEST(EvaluationImage, SharedBlocksReadAsEachTeamsOwn) {
    const Block a{{4, 3, 2, 1, 0}, 9.0f}, b{{0, 1, 2, 3, 4}, 5.0f}, c{{4, 3, 2, 1, 0}, 7.5f};
    // Each case: what the teams do in turn, and the block each must read
    // as at the end.
    struct Step {
        enum { Write, Repeat, Alike } what;
        int team;
        int other;  // the block written, or the earlier team
    };
    const std::vector<Block> blocks = {a, b, c};
    const struct {
        const char* what;
        std::vector<Step> steps;
        std::vector<int> expected;  // by team 1..3: the index of the block it reads as
    } cases[] = {
        {"each its own",
         {{Step::Write, 1, 0}, {Step::Write, 2, 1}, {Step::Write, 3, 2}},
         {0, 1, 2}},
        {"a repeated pass",
         {{Step::Write, 1, 0}, {Step::Repeat, 2, 1}, {Step::Write, 3, 1}},
         {0, 0, 1}},
        {"a repeated block written again holds its own",
         {{Step::Write, 1, 0}, {Step::Repeat, 2, 1}, {Step::Write, 1, 1}, {Step::Write, 3, 2}},
         {1, 0, 2}},
        {"the earlier team written after the repeat",
         {{Step::Write, 1, 0}, {Step::Repeat, 2, 1}, {Step::Repeat, 3, 2}, {Step::Write, 2, 2}},
         {0, 2, 0}},
        {"a ranking alike keeps the team's own scores",
         {{Step::Write, 1, 0}, {Step::Write, 2, 1}, {Step::Write, 3, 2}, {Step::Alike, 3, 1}},
         {0, 1, 2}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        EvaluationImage shared, plain;
        shared.create(3, entries());
        plain.create(3, entries());
        for (const Step& step : k.steps) {
            if (step.what == Step::Write)
                write(shared, step.team, blocks[static_cast<std::size_t>(step.other)]);
            if (step.what == Step::Repeat) shared.repeatBlock(step.team, step.other);
            if (step.what == Step::Alike) shared.markRankedAlike(step.team, step.other);
        }
        for (int t = 1; t <= 3; ++t)
            write(plain, t,
                  blocks[static_cast<std::size_t>(k.expected[static_cast<std::size_t>(t - 1)])]);
        EXPECT_EQ(shared.bytes(), plain.bytes());
        for (int t = 1; t <= 3; ++t)
            for (int place = 1; place <= kPool; ++place) {
                EXPECT_EQ(shared.player(t, place), plain.player(t, place)) << t << " " << place;
                EXPECT_EQ(shared.score(t, place), plain.score(t, place)) << t << " " << place;
                EXPECT_EQ(shared.z(t, place), plain.z(t, place)) << t << " " << place;
            }
    }
}

// A team no pass wrote reads as entry 0 everywhere with scores 0, as a new
// image always has; an alike mark names only an earlier team.
TEST(EvaluationImage, UnwrittenBlocksAreEmptyAndMarksNameEarlierTeams) {
    EvaluationImage image;
    image.create(2, entries());
    write(image, 1, {{4, 3, 2, 1, 0}, 3.0f});
    for (int place = 1; place <= kPool; ++place) {
        EXPECT_EQ(image.player(2, place), 100);
        EXPECT_EQ(image.score(2, place), 0.0f);
        EXPECT_EQ(image.z(2, place), 0.0f);
    }
    EXPECT_THROW(image.markRankedAlike(1, 1), std::invalid_argument);
    EXPECT_THROW(image.markRankedAlike(1, 2), std::invalid_argument);
    EXPECT_THROW(image.repeatBlock(3, 1), std::out_of_range);
}

}  // namespace

}  // namespace zandrel
