// Will he still be there: the forecast of a player's availability at the
// team's next turn, worked out from the draft's state at a human turn.
#include "engine/forecast/availability_forecast.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/room/draft_room.h"
#include "engine/run/draft_run.h"
#include "league/positions.h"
#include "support/generated_league.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

// Follows the profile, and keeps the forecast setup of each turn it is asked.
class SetupRecorder : public PickSource {
  public:
    std::vector<ForecastSetup> setups;
    std::vector<std::vector<RoomPlayer>> offered;
    PickAnswer choosePick(const HumanTurn& turn) override {
        setups.push_back(forecastSetupFor(*turn.run, turn));
        offered.push_back(bestAvailable(turn));
        return PickAnswer::followProfile();
    }
};

// A draft of `teams` teams, team 1 human; `allHuman` makes them all human.
// The run stays alive so the setups' blocks do.
struct Forecasts {
    TempDir dir;
    generated::League gen;
    DraftSettings settings;
    SetupRecorder recorder;
    std::unique_ptr<generated::OpenFiles> files;
    DraftObserver quiet;
    NullProgress none;
    std::unique_ptr<DraftRun> run;  // last: it refers to everything above

    Forecasts(int teams, DraftType type, float variance, bool allHuman = false,
              const std::function<void(DraftSettings&)>& rules = {}) {
        gen = generated::writeLeague(dir.path(), teams, 21);
        settings.draftInfo.assign(static_cast<std::size_t>(teams) + 1, TeamDraftInfo{});
        for (int t = 1; t <= teams; ++t) {
            TeamDraftInfo& info = settings.draftInfo[static_cast<std::size_t>(t)];
            info.profilePath = gen.profilePaths[static_cast<std::size_t>(t - 1) % 3];
            info.draftPosition = t;
            if (allHuman || t == 1) info.owner = Owner::Human;
        }
        settings.draftType = type;
        settings.variance = variance;
        settings.seed = 77;
        settings.workingDirectory = dir.path();
        if (rules) rules(settings);
        files = std::make_unique<generated::OpenFiles>(gen);
        run = std::make_unique<DraftRun>(files->league, files->players, settings, quiet, none,
                                         &recorder);
        run->keepInMemory();
        run->prepare();
        run->runRounds();
    }
};

std::vector<int> teamsOf(const ForecastSetup& setup) {
    std::vector<int> teams;
    for (const ForecastTurn& t : setup.turnsBefore) teams.push_back(t.team);
    return teams;
}

// The player in slot s of team t's template roster.
int rostered(int t, int s) { return (t - 1) * 45 + s; }

// The picks the forecast plays forward are the draft's own: at each of team
// 1's turns, the picks up to its next turn are those the draft then made,
// by the same teams, keepers at the same picks.
TEST(AvailabilityForecast, ContinuesOverThePicksTheDraftMakes) {
    struct Case {
        const char* name;
        DraftType type;
        std::function<void(DraftSettings&)> rules;
    };
    const std::vector<Case> cases = {
        {"standard", DraftType::Standard, {}},
        {"snake", DraftType::Snake, {}},
        {"third-round reversal", DraftType::ThirdRoundReversal, {}},
        {"swaps", DraftType::ThirdRoundReversal,
         [](DraftSettings& s) {
             // Team 1 picks twice in round 2 and not in round 3; team 4
             // twice in round 5.
             s.swaps = {{{2, 3}, {3, 1}}, {{5, 4}, {6, 2}}};
         }},
        // Team 1's own keeper lies inside a stretch: its next turn is the
        // one after.
        {"keepers", DraftType::Snake,
         [](DraftSettings& s) {
             s.keepers = {{2, rostered(2, 1), 1}, {3, rostered(3, 40), 2}, {1, rostered(1, 9), 4}};
         }},
        {"a given table", DraftType::Standard,
         [](DraftSettings& s) {
             for (int r = 1; r <= 45; ++r)
                 s.pickTable.push_back(r % 3 == 0 ? std::vector<int>{4, 3, 2, 1}
                                                  : std::vector<int>{2, 1, 4, 3});
         }},
    };
    for (const Case& c : cases) {
        Forecasts f(4, c.type, 0.0f, false, c.rules);
        const std::vector<DraftPick>& picks = f.run->picks();
        ASSERT_EQ(picks.size(), 180u) << c.name;  // no team passed: numbers are table places
        std::vector<int> ownPicks;
        for (const DraftPick& p : picks)
            if (p.team == 1 && !p.keeper) ownPicks.push_back(p.number);
        ASSERT_EQ(f.recorder.setups.size(), ownPicks.size()) << c.name;
        for (std::size_t k = 0; k < ownPicks.size(); ++k) {
            // The draft's picks after this one up to team 1's next.
            std::vector<ForecastTurn> expected;
            for (int n = ownPicks[k] + 1; n <= 180; ++n) {
                const DraftPick& p = picks[static_cast<std::size_t>(n - 1)];
                if (p.team == 1 && !p.keeper) break;
                ForecastTurn t{.team = p.team, .pickNumber = n};
                if (p.keeper) {
                    t.keeper = p.player;
                    t.keeperCategory = positionCategory(p.record.positionCode());
                }
                expected.push_back(t);
            }
            // After team 1's last turn there is none to forecast.
            if (k + 1 == ownPicks.size()) expected.clear();
            EXPECT_EQ(f.recorder.setups[k].turnsBefore, expected) << c.name << ", turn " << k;
        }
    }
}

TEST(AvailabilityForecast, TheBoundedWalkGivesTheReferencesFigures) {
    for (float variance : {0.0f, 0.3f})
        for (DraftType type : {DraftType::Standard, DraftType::Snake}) {
            Forecasts f(6, type, variance);
            ASSERT_EQ(f.recorder.setups.size(), 45u);
            for (std::size_t turn : {0u, 10u, 30u}) {
                ForecastSetup setup = f.recorder.setups[turn];
                setup.runs = 40;
                EXPECT_EQ(forecastAvailability(setup), forecastAvailabilityReference(setup))
                    << "variance " << variance << ", turn " << turn;
            }
        }
}

TEST(AvailabilityForecast, TheSameSetupGivesTheSameFiguresAndTheyAreShares) {
    Forecasts f(5, DraftType::Snake, 0.0f);
    const ForecastSetup& setup = f.recorder.setups[2];  // round 3: first, then last in round 4
    const std::vector<float> first = forecastAvailability(setup);
    EXPECT_EQ(first, forecastAvailability(setup));
    EXPECT_EQ(setup.runs, 200);
    EXPECT_EQ(setup.level, 0.5f);  // no variance in the draft
    // Snake, first in the order: the other four twice before the next turn.
    EXPECT_EQ(teamsOf(setup), (std::vector<int>{2, 3, 4, 5, 5, 4, 3, 2}));
    std::set<float> seen;
    for (const RoomPlayer& p : f.recorder.offered[2]) {
        const float chance = first.at(static_cast<std::size_t>(p.player));
        EXPECT_GE(chance, 0.0f);
        EXPECT_LE(chance, 1.0f);
        seen.insert(chance);
    }
    // Not all the same: the noise spreads the other teams' choices.
    EXPECT_GT(seen.size(), 2u);
    // Drafted players are never available.
    for (std::size_t p = 0; p < setup.taken.size(); ++p) {
        if (setup.taken[p]) {
            EXPECT_EQ(first[p], 0.0f) << p;
        }
    }
}

// With every other team human-owned, their turns follow their profiles: no
// noise, so each player is surely taken or surely there, and exactly one
// player goes at each turn before the next one.
TEST(AvailabilityForecast, TeamsThatFollowTheirProfilesTakeTheirPicksForSure) {
    Forecasts f(4, DraftType::Standard, 0.0f, true);
    // Team 1's turns are every fourth question.
    const ForecastSetup& setup = f.recorder.setups[4];
    ASSERT_EQ(setup.turnsBefore.size(), 3u);
    const std::vector<float> chance = forecastAvailability(setup);
    int gone = 0;
    for (std::size_t p = 0; p < chance.size(); ++p) {
        if (setup.taken[p] || chance[p] == 1.0f) continue;
        EXPECT_EQ(chance[p], 0.0f) << p;
        ++gone;
    }
    EXPECT_EQ(gone, 3);
}

TEST(AvailabilityForecast, StopsWhenCancelled) {
    Forecasts f(4, DraftType::Snake, 0.0f);
    std::atomic<bool> cancel{true};
    EXPECT_TRUE(forecastAvailability(f.recorder.setups[0], &cancel).empty());
    EXPECT_EQ(forecastText(0.874f), "Next turn: 87% still available");
    EXPECT_EQ(forecastText(1.0f), "Next turn: 100% still available");
}

}  // namespace

}  // namespace zandrel
