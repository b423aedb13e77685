/*
 * Works the scoring through from single formulas up to a whole evaluation, with expected values
 * that can be checked by hand. The first tests pin scorePlayer, keyAverage and standardScore one
 * at a time. The RateTeam tests then follow the same arithmetic over a pool: key averages become z
 * values within a position group, z values become scores, and the pool ends up sorted by score.
 * The last test runs evaluateTeams, which makes such a pass for one team after another on the same
 * pool and stores each result as that team's block.
 */
#include "engine/evaluation/talent_evaluation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/pool/pool_entry.h"
#include "engine/pool_fixture.h"
#include "files/binary_file.h"
#include "support/league_builder.h"
#include "support/recording_progress.h"

namespace zandrel {

namespace {

// Position codes as addPoolPlayer takes them. The first two are rated in groups of their own,
// while the last two are different codes that rateTeam puts into one group.
constexpr std::int16_t kQB = 0x0000, kHB = 0x020F, kK = 0x0D0D, kP = 0x0E0E;

// One row of arguments for scorePlayer. The test passes a weighting factor of 100, so the
// effective weight is w = (weight + 100) / 200: a weight of 100 gives 1 and 200 gives 1.5.
struct ScoreCase {
    const char* what;
    float z;
    std::int16_t weight;
    // Enters as yf = 1 - youth / 10, the share of |z| taken off a player above the years
    // threshold: 5 gives 0.5, 10 gives 0.
    std::int16_t youth;
    int years;
    float averageYears;
    // The score is z + |z * w|, less |z * yf| when years exceed the threshold. For z = -0.8 and
    // weight 200 that is -0.8 + 1.2 = 0.4.
    float expected;
};

class ScorePlayerTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScorePlayerTest, GivesTheWorkedScore) {
    const ScoreCase& c = GetParam();
    EXPECT_FLOAT_EQ(scorePlayer(c.z, c.weight, 100.0f, c.youth, c.years, c.averageYears),
                    c.expected)
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, ScorePlayerTest,
    ::testing::Values(
        // Threshold (1 - 0.5) * 4 + 4 = 6.
        ScoreCase{"above the threshold: 1 + 1 - 0.5", 1.0f, 100, 5, 7, 4.0f, 1.5f},
        ScoreCase{"years equal to the threshold: no penalty", 1.0f, 100, 5, 6, 4.0f, 2.0f},
        ScoreCase{"negative z turned positive by the weight", -0.8f, 200, 5, 0, 4.0f, 0.4f},
        ScoreCase{"negative z above the threshold: |z * yf| still subtracts", -1.0f, 100, 5, 7,
                  4.0f, -0.5f},
        ScoreCase{"youth/experience 10 penalises nobody", 1.0f, 100, 10, 50, 4.0f, 2.0f},
        ScoreCase{"z of 0 scores 0 whatever the rest", 0.0f, 200, 1, 30, 4.0f, 0.0f}));

TEST(ScorePlayer, WeightingFactorEntersTheWeight) {
    // w = (100 + 300) / 200 = 2: 1 + 2.
    EXPECT_FLOAT_EQ(scorePlayer(1.0f, 100, 300.0f, 10, 0, 4.0f), 3.0f);
}

TEST(ScorePlayer, ThresholdIsOneMinusYfTimesAveragePlusAverage) {
    // YouthExperience 1: yf = 0.9, threshold = 0.1 * 10 + 10, which rounds to
    // exactly 11 in floats; 11 years is not above it, 12 is.
    EXPECT_FLOAT_EQ(scorePlayer(1.0f, 100, 100.0f, 1, 11, 10.0f), 2.0f);
    // Here w is 1, so the score before the penalty is 1 + 1 = 2, and the penalty is |1 * 0.9|.
    EXPECT_FLOAT_EQ(scorePlayer(1.0f, 100, 100.0f, 1, 12, 10.0f), 2.0f - 0.9f);
}

struct KeyCase {
    const char* what;
    // Codes 1 to 8 each pick one rating, counted from 1. A code of 9 is the "--" entry and picks
    // none.
    std::array<std::int16_t, 8> keys;
    float expected;
};

class KeyAverageTest : public ::testing::TestWithParam<KeyCase> {};

// The divisor is the number of codes that pick a rating, not 8, and a repeated code counts each
// time: {1, 1, 8} gives (10 + 10 + 80) / 3. With no such code the result is 0 rather than a
// division by zero.
TEST_P(KeyAverageTest, AveragesTheNamedRatings) {
    const KeyCase& c = GetParam();
    const DraftProfile profile = ProfileBuilder().group(1, 100, c.keys, 5).build();
    const std::array<std::uint8_t, 8> ratings = {10, 20, 30, 40, 50, 60, 70, 80};
    EXPECT_FLOAT_EQ(keyAverage(profile, 1, ratings), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyAverageTest,
    ::testing::Values(KeyCase{"all eight", {1, 2, 3, 4, 5, 6, 7, 8}, 45.0f},
                      KeyCase{"AC twice and ST once", {1, 1, 8, 9, 9, 9, 9, 9}, 100.0f / 3.0f},
                      KeyCase{"all --", {9, 9, 9, 9, 9, 9, 9, 9}, 0.0f},
                      KeyCase{
                          "codes outside 1..8 add nothing", {0, -1, 12, 2, 9, 9, 9, 9}, 20.0f}));

TEST(StandardScore, UndefinedDeviationGivesZero) {
    EXPECT_FLOAT_EQ(standardScore(60.0f, 50.0f, 5.0f), 2.0f);
    // NaN needs its own case because every ordered comparison with it is false, so a check for sd
    // <= 0 alone would let it through into the scores and the sort.
    for (float sd : {0.0f, -1.0f, std::nanf(""), INFINITY}) {
        EXPECT_EQ(standardScore(60.0f, 50.0f, sd), 0.0f) << sd;
    }
}

// Keeps the scores easy to predict: with a weighting factor of 100, w is 1, and youth 10 makes yf
// 0, so years cost nothing. A score is then z + |z|, which is 2z above the group mean and 0 below
// it.
DraftProfile plainProfile() {
    return ProfileBuilder().all(100, {1, 9, 9, 9, 9, 9, 9, 9}, 10).build();
}

TEST(RateTeam, StandardisesWithinTheGroupAndSortsBestFirst) {
    DraftPool pool;
    addPoolPlayer(pool, 1, kQB, flatRatings(40));
    addPoolPlayer(pool, 2, kQB, flatRatings(60));
    addPoolPlayer(pool, 3, kHB, flatRatings(90));
    addPoolPlayer(pool, 4, kHB, flatRatings(70));
    pool.averageYears = 3.0f;
    rateTeam(pool, plainProfile(), 100.0f);

    // Each group: mean 50 or 80, sample deviation sqrt(200) = 14.142.
    const float z = 10.0f / std::sqrt(200.0f);
    EXPECT_NEAR(poolEntryOf(pool, 2).rating, z, 1e-6);
    EXPECT_NEAR(poolEntryOf(pool, 1).rating, -z, 1e-6);
    EXPECT_NEAR(poolEntryOf(pool, 3).rating, z, 1e-6);
    EXPECT_NEAR(poolEntryOf(pool, 3).score, 2 * z, 1e-6);  // z + |z * 1|
    EXPECT_NEAR(poolEntryOf(pool, 4).score, 0.0f, 1e-6);   // -z + |-z * 1|
    // Ties are allowed, since players 1 and 4 both score about 0. Positions in the pool count from
    // 1.
    for (int n = 2; n <= pool.size(); ++n)
        EXPECT_GE(poolAt(pool, n - 1).score, poolAt(pool, n).score);
}

TEST(RateTeam, KickersAndPuntersShareOneGroup) {
    DraftPool pool;
    addPoolPlayer(pool, 1, kK, flatRatings(40));
    addPoolPlayer(pool, 2, kK, flatRatings(60));
    addPoolPlayer(pool, 3, kP, flatRatings(80));
    addPoolPlayer(pool, 4, kP, flatRatings(100));
    rateTeam(pool, plainProfile(), 100.0f);
    // Over all four: mean 70, sample deviation sqrt(2000 / 3).
    const double sd = std::sqrt(2000.0 / 3.0);
    // Rated as two separate pairs, player 1 would get -0.707. The shared group gives -30 / 25.82,
    // about -1.162.
    EXPECT_NEAR(poolEntryOf(pool, 1).rating, -30.0 / sd, 1e-5);
    EXPECT_NEAR(poolEntryOf(pool, 2).rating, -10.0 / sd, 1e-5);
    EXPECT_NEAR(poolEntryOf(pool, 4).rating, 30.0 / sd, 1e-5);
}

TEST(RateTeam, GroupsWithoutAnUsableDeviationScoreZero) {
    DraftPool pool;
    // QB: all keys "--", so every key average is 0 and the deviation is 0.
    addPoolPlayer(pool, 1, kQB, flatRatings(40));
    addPoolPlayer(pool, 2, kQB, flatRatings(90));
    // HB: a lone player (c - 1 = 0).
    addPoolPlayer(pool, 3, kHB, flatRatings(99));
    // No position at all.
    addPoolPlayer(pool, 4, 0x7777, flatRatings(99));
    // Group 1 gets a high weight and a low youth value on purpose: the zero scores must come from
    // z being 0, not from mild settings.
    const DraftProfile profile = ProfileBuilder()
                                     .all(100, {1, 9, 9, 9, 9, 9, 9, 9}, 5)
                                     .group(1, 200, {9, 9, 9, 9, 9, 9, 9, 9}, 1)
                                     .build();
    rateTeam(pool, profile, 100.0f);
    for (int player = 1; player <= 4; ++player) {
        const PoolEntry entry = poolEntryOf(pool, player);
        EXPECT_EQ(entry.rating, 0.0f) << player;
        EXPECT_EQ(entry.score, 0.0f) << player;
    }
}

TEST(RateTeam, PlayerWithoutAGroupLeavesTheOthersAlone) {
    auto build = [](bool withStranger) {
        DraftPool pool;
        addPoolPlayer(pool, 1, kQB, flatRatings(40));
        // Placed between the quarterbacks, so that a pass which let this player into the group's
        // sums or count would change the scores of the others.
        if (withStranger) addPoolPlayer(pool, 9, 0x0F0F, flatRatings(99));
        addPoolPlayer(pool, 2, kQB, flatRatings(55));
        addPoolPlayer(pool, 3, kQB, flatRatings(75));
        pool.averageYears = 3.0f;
        rateTeam(pool, plainProfile(), 100.0f);
        return pool;
    };
    const DraftPool with = build(true), without = build(false);
    for (int player = 1; player <= 3; ++player) {
        // Compared exactly, not within a tolerance: the same three values are added in the same
        // order, so even the last bit has to agree.
        EXPECT_EQ(poolEntryOf(with, player).score, poolEntryOf(without, player).score);
    }
    EXPECT_EQ(poolEntryOf(with, 9).score, 0.0f);
}

TEST(EvaluateTeams, WritesOneRankedBlockPerTeamAndMovesTheGaugeThreeTimes) {
    DraftPool pool;
    for (int n = 1; n <= 1300; ++n) {
        addPoolPlayer(pool, n, n % 2 ? kQB : kHB, flatRatings(static_cast<std::uint8_t>(n % 97)),
                      n % 11);
    }
    pool.averageYears = 5.0f;
    // Teams count from 1, so entry 0 is a filler here and in the names. The second team's profile
    // differs in weight and youth: w is (50 + 100) / 200 = 0.75, and the threshold is 0.3 * 5 + 5
    // = 6.5, so players with 7 or more years lose points.
    const std::vector<DraftProfile> profiles = {
        DraftProfile{}, plainProfile(),
        ProfileBuilder().all(50, {2, 2, 9, 9, 9, 9, 9, 9}, 3).build()};
    const std::vector<std::string> names = {"", "Owls", "Hawks"};
    EvaluationImage file;
    RecordingProgress progress;
    struct Status : DraftObserver {
        std::vector<std::string> texts;
        void statusChanged(const std::string& t) override { texts.push_back(t); }
    } status;
    evaluateTeams(pool, profiles, names, 100.0f, file, progress, status);

    // The gauge moves at each whole third of the pool. 1300 / 3 is 433 in integers, so the last
    // value is 1299 and not the maximum.
    const std::vector<std::string> expectedCalls = {"begin Owls Evaluating Talent",
                                                    "max 1300",
                                                    "min 1",
                                                    "value 433",
                                                    "value 866",
                                                    "value 1299",
                                                    "end",
                                                    "begin Hawks Evaluating Talent",
                                                    "max 1300",
                                                    "min 1",
                                                    "value 433",
                                                    "value 866",
                                                    "value 1299",
                                                    "end"};
    EXPECT_EQ(progress.calls, expectedCalls);
    // The empty text comes once, after the last team, and not between teams.
    EXPECT_EQ(status.texts, (std::vector<std::string>{"Owls Building Depth Chart",
                                                      "Hawks Building Depth Chart", ""}));

    const std::string_view bytes = file.bytes();
    // An ASSERT, because the checks below read through a raw pointer and would run past the end of
    // a shorter image.
    ASSERT_EQ(bytes.size(), 2u * 1300u * 32u);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // The second block is the pool as the last pass left it, byte for byte.
    EXPECT_TRUE(std::equal(pool.entries.begin(), pool.entries.end(), data + 1300 * 32));
    // Both blocks hold every player once, best first.
    for (int t = 0; t < 2; ++t) {
        // Indexed by player number, with slot 0 spare. 1300 records without a repeat, all numbered
        // 1 to 1300, leave no player out.
        std::vector<bool> seen(1301, false);
        for (int b = 0; b < 1300; ++b) {
            const PoolEntry e = decodePoolEntry(data + (t * 1300 + b) * 32);
            ASSERT_FALSE(seen[static_cast<std::size_t>(e.player)]);
            seen[static_cast<std::size_t>(e.player)] = true;
            if (b > 0) {
                EXPECT_LE(e.score, decodePoolEntry(data + (t * 1300 + b - 1) * 32).score);
            }
        }
    }
    // The two profiles rank differently.
    EXPECT_FALSE(std::equal(data, data + 1300 * 32, data + 1300 * 32));
}

}  // namespace

}  // namespace zandrel
