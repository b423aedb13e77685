#include "engine/evaluation/repeated_passes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/decisions/decision_model.h"
#include "engine/evaluation/talent_evaluation.h"
#include "engine/pool/pool_builder.h"
#include "support/generated_league.h"
#include "support/league_builder.h"
#include "support/recording_progress.h"

namespace zandrel {

namespace {

TEST(RepeatedPasses, APassRepeatsOnlyWithTheSameProfileOrderAndNoNoise) {
    DraftProfile first;
    DraftProfile second;
    second.setWeight(3, 77);
    const std::vector<std::uint32_t> order = {2, 0, 1, 3};
    const std::vector<std::uint32_t> other = {0, 2, 1, 3};
    RepeatedPasses repeats;
    EXPECT_EQ(repeats.earlierPass(first, false, order), 0);
    repeats.rememberPass(2, first, false, order);
    repeats.rememberPass(3, first, true, other);   // a varied pass: never repeated
    repeats.rememberPass(4, first, false, order);  // a repeat of team 2's: team 2 stays the one
    EXPECT_EQ(repeats.earlierPass(first, false, order), 2);
    EXPECT_EQ(repeats.earlierPass(first, true, order), 0);
    EXPECT_EQ(repeats.earlierPass(second, false, order), 0);
    EXPECT_EQ(repeats.earlierPass(first, false, other), 0);
    EXPECT_EQ(repeats.earlierPass(first, false, {2, 0, 1}), 0);

    const std::uint16_t a[] = {1, 2, 3}, b[] = {1, 3, 2};
    EXPECT_EQ(repeats.earlierRanking(1, a, 3), 0);
    EXPECT_EQ(repeats.earlierRanking(2, b, 3), 0);
    EXPECT_EQ(repeats.earlierRanking(3, a, 3), 1);
    EXPECT_EQ(repeats.earlierRanking(4, b, 3), 2);
    EXPECT_EQ(repeats.earlierRanking(5, a, 2), 0);
}

// One evaluation of a generated league's pool, by the given path.
struct Evaluated {
    std::string file;
    std::vector<std::uint8_t> pool;
    std::vector<std::string> calls;
    std::vector<std::string> statuses;
    EvaluationImage image;
    TakenTable taken;
};

// profileOf(t) names the profile of team t (0, 1 or 2); varied teams get
// the variance.
void evaluate(Evaluated& out, int teams, const std::vector<int>& profileOf,
              const std::vector<bool>& varied, float variance, EvaluationPasses passes) {
    TempDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), teams, 33);
    generated::OpenFiles files(gen);
    LeagueImage league = files.league.readImage();
    DraftPool pool = buildPool(league, files.players, false);
    std::vector<DraftProfile> profiles(static_cast<std::size_t>(teams) + 1);
    std::vector<std::string> names(static_cast<std::size_t>(teams) + 1);
    for (int t = 1; t <= teams; ++t) {
        profiles[static_cast<std::size_t>(t)] =
            readProfile(gen.profilePaths.at(static_cast<std::size_t>(profileOf.at(t))));
        names[static_cast<std::size_t>(t)] = "Team " + std::to_string(t);
    }
    RecordingProgress progress;
    struct Status : DraftObserver {
        std::vector<std::string> texts;
        void statusChanged(const std::string& t) override { texts.push_back(t); }
    } status;
    evaluateTeams(pool, profiles, names, 100.0f, out.image, progress, status, variance, 9, varied,
                  passes);
    out.file = std::string(out.image.bytes());
    out.pool = pool.entries;
    out.calls = progress.calls;
    out.statuses = status.texts;
    out.taken = pool.taken;
}

// Every pick of a snake draft on the evaluation, with its reason.
std::vector<std::string> draftOn(Evaluated& e, int teams) {
    DecisionModel model(e.image, e.taken, std::vector<bool>(static_cast<std::size_t>(teams) + 1));
    model.initNeeds();
    std::vector<std::string> picks;
    for (int round = 1; round <= 45; ++round) {
        for (int i = 1; i <= teams; ++i) {
            const int team = round % 2 ? i : teams + 1 - i;
            PickReason why;
            const int player = model.choose(team, &why);
            picks.push_back(std::to_string(player) + " " + profilePickReason(why));
            e.taken.markDrafted(player);
        }
    }
    return picks;
}

// The evaluation that takes repeated passes from earlier ones against the
// one that makes every pass: the same evaluation file, byte for byte, the
// pool left in the same order, the same gauge and status texts, and the same
// picks and reasons from the decision model's shared lists as from its own.
TEST(RepeatedPasses, LeaveTheEvaluationAndTheDraftOfEveryPassMade) {
    struct Case {
        const char* label;
        int teams;
        std::vector<int> profileOf;  // [0] unused
        std::vector<bool> varied;
        float variance;
        // Every team from the third on ranks the pool as one before it: with
        // one profile and no variance, each pass from the fourth on begins
        // where the one two before it began.
        bool alikeFromTheThird;
    };
    const Case cases[] = {
        {"one profile", 9, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, 0.0f, true},
        {"three profiles in turn", 9, {0, 0, 1, 2, 0, 1, 2, 0, 1, 2}, {}, 0.0f, false},
        {"two profiles in pairs", 8, {0, 0, 0, 1, 1, 0, 0, 1, 1}, {}, 0.0f, false},
        {"one profile, variance on all but two",
         7,
         {0, 0, 0, 0, 0, 0, 0, 0},
         {false, true, false, true, true, false, true, true},
         0.5f,
         false},
        {"one profile, variance on the last three",
         7,
         {0, 0, 0, 0, 0, 0, 0, 0},
         {false, false, false, false, false, true, true, true},
         0.5f,
         false},
        {"one profile, every team varied",
         5,
         {0, 0, 0, 0, 0, 0},
         std::vector<bool>(6, true),
         1.0f,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Evaluated plain, fast;
        evaluate(plain, c.teams, c.profileOf, c.varied, c.variance, EvaluationPasses::EachMade);
        evaluate(fast, c.teams, c.profileOf, c.varied, c.variance, EvaluationPasses::RepeatsReused);
        ASSERT_EQ(fast.file.size(), plain.file.size());
        EXPECT_TRUE(fast.file == plain.file);
        EXPECT_TRUE(fast.pool == plain.pool);
        EXPECT_EQ(fast.calls, plain.calls);
        EXPECT_EQ(fast.statuses, plain.statuses);
        for (int t = 1; t <= c.teams; ++t) {
            EXPECT_EQ(plain.image.rankedAlike(t), 0);
            const int earlier = fast.image.rankedAlike(t);
            if (c.alikeFromTheThird) {
                EXPECT_EQ(earlier != 0, t >= 3) << "team " << t;
            }
            if (earlier == 0) continue;
            EXPECT_TRUE(std::equal(fast.image.order(t),
                                   fast.image.order(t) + fast.image.poolCount(),
                                   fast.image.order(earlier)))
                << "team " << t;
        }
        EXPECT_EQ(draftOn(fast, c.teams), draftOn(plain, c.teams));
    }
}

}  // namespace

}  // namespace zandrel
