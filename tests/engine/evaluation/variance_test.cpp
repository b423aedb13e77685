// Seeded variance: none changes nothing, a seed decides the draft, and a
// varied draft is still a draft by the rules.
#include "engine/evaluation/variance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "engine/pool/pool_entry.h"
#include "engine/run/draft_run.h"
#include "files/binary_file.h"
#include "league/positions.h"
#include "support/generated_league.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

// The seed is fixed, so the sample is the same on each run and the tolerances cannot fail by
// chance.
TEST(VarianceNoise, HasMeanZeroAndStandardDeviationOneAndDependsOnEveryInput) {
    double sum = 0, squares = 0;
    // Split below into 100 teams and 2000 players, so no pair of inputs repeats. The standard
    // error of the mean is 1 / sqrt(200000), about 0.0022, well inside the 0.01 allowed.
    constexpr int kDraws = 200000;
    for (int i = 0; i < kDraws; ++i) {
        const double n = varianceNoise(7, i % 100, i / 100);
        EXPECT_LT(std::fabs(n), 3.47);
        sum += n;
        squares += n * n;
    }
    const double mean = sum / kDraws;
    EXPECT_LT(std::fabs(mean), 0.01);
    // The deviation is the root of the mean square less the squared mean, so a small offset in the
    // mean is not counted as spread.
    EXPECT_NEAR(std::sqrt(squares / kDraws - mean * mean), 1.0, 0.01);
    EXPECT_EQ(varianceNoise(7, 3, 4), varianceNoise(7, 3, 4));
    EXPECT_NE(varianceNoise(7, 3, 4), varianceNoise(8, 3, 4));
    EXPECT_NE(varianceNoise(7, 3, 4), varianceNoise(7, 4, 4));
    EXPECT_NE(varianceNoise(7, 3, 4), varianceNoise(7, 3, 5));
}

// A seed names the same draft on every build and machine: the noise keeps
// the bits it has always had, drawn alone or from a team's stream.
TEST(VarianceNoise, KeepsItsBitsDrawnAloneOrFromATeamsStream) {
    struct Pinned {
        std::uint64_t seed;
        int team, player;
        std::uint32_t bits;
    };
    // The rows reach from small inputs to the largest 64-bit seed, team 0 and player 32767, so a
    // narrowing of the seed on its way into the noise would show.
    const Pinned pinned[] = {{1u, 1, 1, 0x3F8A3655u},
                             {7u, 3, 4, 0x3FA52AD3u},
                             {1000u, 111, 4995, 0xBFE4B7FAu},
                             {0xFFFFFFFFFFFFFFFFull, 0, 32767, 0x3FAB042Eu}};
    // Copies the bytes out so that the comparison is between integers. Comparing floats would
    // treat 0.0 and -0.0 as equal, although their bits differ.
    auto bitsOf = [](float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    };
    for (const Pinned& p : pinned) {
        EXPECT_EQ(bitsOf(varianceNoise(p.seed, p.team, p.player)), p.bits)
            << p.seed << " " << p.team << " " << p.player;
        // The stream is built for one seed and team and then asked for a player. It has to match
        // varianceNoise bit for bit, so that either can be used for the same draft.
        EXPECT_EQ(bitsOf(VarianceStream(p.seed, p.team).noise(p.player)), p.bits)
            << p.seed << " " << p.team << " " << p.player;
    }
}

// What a finished draft leaves behind: the league file and the PICKS.TXT report as whole files,
// and the picks as the observer received them in order.
struct Drafted {
    std::string league, report;
    std::vector<DraftPick> picks;
};

// Each call writes a new league from the same arguments into its own directory, so two results can
// differ only through the arguments given here.
Drafted draftWith(float variance, std::uint64_t seed, int humanTeam = 0) {
    TempDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), 4, 21);
    DraftSettings settings;
    settings.draftInfo.assign(5, TeamDraftInfo{});
    for (int t = 1; t <= 4; ++t) {
        TeamDraftInfo& info = settings.draftInfo[static_cast<std::size_t>(t)];
        // Four teams share three profiles, so teams 1 and 4 both draft with the first one.
        info.profilePath = gen.profilePaths[static_cast<std::size_t>(t - 1) % 3];
        info.draftPosition = t;
    }
    settings.draftType = DraftType::Snake;
    settings.workingDirectory = dir.path();
    settings.variance = variance;
    settings.seed = seed;
    struct Picks : DraftObserver {
        std::vector<DraftPick> all;
        void pickMade(const DraftPick& p) override { all.push_back(p); }
    } picks;
    struct Follow : PickSource {
        PickAnswer choosePick(const HumanTurn&) override { return PickAnswer::followProfile(); }
    } follow;
    if (humanTeam) settings.draftInfo[static_cast<std::size_t>(humanTeam)].owner = Owner::Human;
    NullProgress none;
    generated::OpenFiles files(gen);
    DraftRun run(files.league, files.players, settings, picks, none, &follow);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns one.
    EXPECT_EQ(run.run(), DraftOutcome::Completed);
    return {readWholeFile(gen.leaguePath), readWholeFile(dir.file("PICKS.TXT")), picks.all};
}

// The reports are compared as well as the leagues, so with no variance the seed must not appear in
// the report either.
TEST(Variance, NoneGivesThePlainDraftWhateverTheSeed) {
    const Drafted plain = draftWith(0.0f, kDefaultVarianceSeed);
    const Drafted seeded = draftWith(0.0f, 987654321);
    EXPECT_EQ(plain.league, seeded.league);
    EXPECT_EQ(plain.report, seeded.report);
}

TEST(Variance, TheSeedDecidesTheDraftAndEveryVariedDraftKeepsTheRules) {
    const Drafted plain = draftWith(0.0f, 1);
    const Drafted once = draftWith(1.0f, 5);
    const Drafted again = draftWith(1.0f, 5);
    const Drafted other = draftWith(1.0f, 6);
    EXPECT_EQ(once.league, again.league);
    EXPECT_EQ(once.report, again.report);
    EXPECT_NE(once.report, other.report);
    EXPECT_NE(once.report, plain.report);
    // rfind with a start of 0 can match only at the very beginning, which makes it a test for the
    // prefix.
    for (const DraftPick& p : once.picks)
        EXPECT_EQ(p.reason.rfind("Profile pick moved by variance (seed 5): ranked ", 0), 0u)
            << p.reason;
    for (const DraftPick& p : plain.picks) EXPECT_EQ(p.reason.rfind("Profile pick: ", 0), 0u);
    for (const Drafted* d : {&once, &other}) {
        std::set<int> players;
        // Indexed by team and then by position category. Both count from 1, so the entries at 0
        // should stay empty.
        std::array<std::array<int, 11>, 5> firstPicks{};
        std::array<int, 5> count{};
        for (const DraftPick& p : d->picks) {
            EXPECT_TRUE(players.insert(p.player).second) << "player " << p.player << " twice";
            // The count goes up for each pick, but only a team's first 34 are sorted by category.
            // The expected row below adds up to 34: 2 + 3 + 5 + 1 + 5 + 4 + 5 + 7 + 1 + 1. Later
            // picks are checked only for repeated players.
            if (++count[static_cast<std::size_t>(p.team)] <= 34)
                ++firstPicks[static_cast<std::size_t>(p.team)]
                            [static_cast<std::size_t>(positionCategory(p.record.positionCode()))];
        }
        for (int t = 1; t <= 4; ++t)
            EXPECT_EQ(firstPicks[static_cast<std::size_t>(t)],
                      (std::array<int, 11>{0, 2, 3, 5, 1, 5, 4, 5, 7, 1, 1}))
                << "team " << t;
    }
}

// Each team's scores by player, as its ranked block holds them.
std::map<int, float> scoresOf(float variance, int team) {
    TempDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), 3, 21);
    DraftSettings settings;
    settings.draftInfo.assign(4, TeamDraftInfo{});
    // All three teams use the same profile, which leaves ownership as the setting that separates
    // team 2 from its neighbours.
    for (int t = 1; t <= 3; ++t) {
        settings.draftInfo[static_cast<std::size_t>(t)].profilePath = gen.profilePaths[0];
        settings.draftInfo[static_cast<std::size_t>(t)].draftPosition = t;
    }
    settings.draftInfo[2].owner = Owner::Human;
    settings.workingDirectory = dir.path();
    settings.variance = variance;
    settings.seed = 11;
    struct Follow : PickSource {
        PickAnswer choosePick(const HumanTurn&) override { return PickAnswer::followProfile(); }
    } follow;
    NullProgress none;
    DraftObserver quiet;
    generated::OpenFiles files(gen);
    DraftRun run(files.league, files.players, settings, quiet, none, &follow);
    // Preparing the run is enough to fill the evaluation, so no pick is made before the scores are
    // read.
    run.prepare();
    std::map<int, float> scores;
    for (int b = 1; b <= run.evaluation().poolCount(); ++b) {
        const PoolEntry e = decodePoolEntry(run.evaluation().record(team, b));
        // Keyed by player and not by rank, since variance changes the order of a block and equal
        // ranks would compare different players.
        scores[e.player] = e.score;
    }
    return scores;
}

// How far apart two teams' scores are at most. A human-owned team's are not
// moved, but its sums run in the pool's order as the teams before it left
// it, so they may differ in the last bits.
float largestMove(const std::map<int, float>& a, const std::map<int, float>& b) {
    float most = 0.0f;
    // Both maps must hold the same players: at() throws for one missing from b, while one found
    // only in b goes unnoticed. An empty a gives 0.
    for (const auto& [player, score] : a) most = std::max(most, std::fabs(score - b.at(player)));
    return most;
}

// The bound of 0.5 is on the largest move in a block, so it shows that some player moved that far,
// not that each one did. Teams 1 and 3 stand on either side of the human-owned team, so skipping
// team 2 must not stop the variance for the team after it.
TEST(Variance, OnlyComputerOwnedTeamsScoresAreMoved) {
    EXPECT_LT(largestMove(scoresOf(2.0f, 2), scoresOf(0.0f, 2)), 1e-4f);  // human-owned
    EXPECT_GT(largestMove(scoresOf(2.0f, 1), scoresOf(0.0f, 1)), 0.5f);
    EXPECT_GT(largestMove(scoresOf(2.0f, 3), scoresOf(0.0f, 3)), 0.5f);
}

}  // namespace

}  // namespace zandrel
