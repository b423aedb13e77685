// Will he still be there: the forecast of a player's availability at the
// team's next turn, worked out from the draft's state at a human turn.
#include "engine/forecast/availability_forecast.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <map>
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

// The fast path (each category walked only as far as a place can still
// win, the continuation that passes over the recommendation worked out with
// the one that takes him) gives the plain one's figures, player by player.
TEST(AvailabilityForecast, TheBoundedWalkGivesTheReferencesFigures) {
    const auto swapsAndKeepers = [](DraftSettings& s) {
        s.swaps = {{{2, 3}, {3, 1}}, {{11, 4}, {12, 2}}};
        s.keepers = {{2, rostered(2, 1), 1}, {3, rostered(3, 40), 12}};
    };
    for (float variance : {0.0f, 0.3f, 1.0f})
        for (DraftType type : {DraftType::Standard, DraftType::Snake})
            for (bool allHuman : {false, true}) {
                Forecasts f(6, type, variance, allHuman, swapsAndKeepers);
                ASSERT_EQ(f.recorder.setups.size(), allHuman ? 268u : 45u);
                for (std::size_t turn : {0u, 10u, 30u}) {
                    ForecastSetup setup = f.recorder.setups[turn];
                    setup.runs = 40;
                    if (allHuman) {
                        // Queues: one near the top, one far down the list.
                        const std::vector<RoomPlayer>& offered = f.recorder.offered[turn];
                        setup.queues.at(3) = {offered.at(1).player};
                        setup.queues.at(5) = {offered.back().player, offered.at(2).player};
                    }
                    EXPECT_EQ(forecastFigures(setup), forecastFiguresReference(setup))
                        << "variance " << variance << ", turn " << turn << ", all human "
                        << allHuman;
                }
            }
}

TEST(AvailabilityForecast, TheSameSetupGivesTheSameFiguresAndTheyAreShares) {
    Forecasts f(5, DraftType::Snake, 0.5f);
    const ForecastSetup& setup = f.recorder.setups[2];  // round 3: first, then last in round 4
    const std::vector<float> first = forecastAvailability(setup);
    EXPECT_EQ(first, forecastAvailability(setup));
    EXPECT_EQ(setup.runs, 200);
    EXPECT_EQ(setup.computerLevel, 0.5f);  // the draft's variance
    EXPECT_NE(setup.plainBlocks, nullptr);
    // Snake, first in the order: the other four twice before the next turn.
    EXPECT_EQ(teamsOf(setup), (std::vector<int>{2, 3, 4, 5, 5, 4, 3, 2}));
    std::set<float> seen;
    for (const RoomPlayer& p : f.recorder.offered[2]) {
        const float chance = first.at(static_cast<std::size_t>(p.player));
        EXPECT_GE(chance, 0.0f);
        EXPECT_LE(chance, 1.0f);
        seen.insert(chance);
    }
    // Not all the same: the variance's noise, unknown, spreads the choices.
    EXPECT_GT(seen.size(), 2u);
    // Drafted players are never available.
    for (std::size_t p = 0; p < setup.taken.size(); ++p) {
        if (setup.taken[p]) {
            EXPECT_EQ(first[p], 0.0f) << p;
        }
    }
}

// Without variance, every team on the way the computer's: the future is
// the draft's own. Each player but the one the team takes now is surely
// there (1) or surely gone (0), gone exactly when the draft then took him,
// at that pick and by that team.
TEST(AvailabilityForecast, AFixedFutureIsForecastExactlyWithWhoTakesWhom) {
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
             s.swaps = {{{2, 3}, {3, 1}}, {{5, 4}, {6, 2}}};
         }},
        {"keepers", DraftType::Snake,
         [](DraftSettings& s) {
             s.keepers = {{2, rostered(2, 1), 1}, {3, rostered(3, 40), 2}, {1, rostered(1, 9), 4}};
         }},
    };
    for (const Case& c : cases) {
        Forecasts f(5, c.type, 0.0f, false, c.rules);
        const std::vector<DraftPick>& picks = f.run->picks();
        std::size_t turn = 0;
        int exactGone = 0;
        for (std::size_t n = 0; n < picks.size(); ++n) {
            if (picks[n].team != 1 || picks[n].keeper) continue;
            const ForecastSetup& setup = f.recorder.setups.at(turn);
            const ForecastFigures figures = forecastFigures(setup);
            ++turn;
            if (!setup.nextTurn) {
                EXPECT_TRUE(figures.chance.empty()) << c.name;
                continue;
            }
            // Who the draft took up to team 1's next turn, and where.
            std::map<int, ForecastGone> went;
            for (std::size_t m = n + 1; m < picks.size(); ++m) {
                if (picks[m].team == 1 && !picks[m].keeper) break;
                if (!picks[m].keeper)
                    went[picks[m].player] = {.pickNumber = static_cast<int>(m) + 1,
                                             .team = picks[m].team};
            }
            ASSERT_EQ(picks[n].player, setup.ownPick) << c.name;
            for (const RoomPlayer& p : f.recorder.offered.at(turn - 1)) {
                if (p.player == setup.ownPick) continue;
                const auto at = static_cast<std::size_t>(p.player);
                const auto it = went.find(p.player);
                if (it == went.end()) {
                    EXPECT_EQ(figures.chance.at(at), 1.0f) << c.name << ", pick " << n + 1;
                    EXPECT_EQ(figures.gone.at(at), ForecastGone{}) << c.name;
                } else {
                    EXPECT_EQ(figures.chance.at(at), 0.0f) << c.name << ", pick " << n + 1;
                    EXPECT_EQ(figures.gone.at(at), it->second) << c.name << ", pick " << n + 1;
                    ++exactGone;
                }
            }
            // The one it takes now, were it to pass him over: known as well.
            const float own = figures.chance.at(static_cast<std::size_t>(setup.ownPick));
            EXPECT_TRUE(own == 0.0f || own == 1.0f) << c.name;
        }
        EXPECT_GT(exactGone, 100) << c.name;
    }
}

// The forecast cannot see the draft's noise: drafts that differ only in
// their seed get the same figures where nothing has been picked yet,
// though their futures differ.
TEST(AvailabilityForecast, NeverDrawsOnTheDraftsOwnSeed) {
    auto seeded = [](std::uint64_t seed) { return [seed](DraftSettings& s) { s.seed = seed; }; };
    Forecasts a(6, DraftType::Snake, 0.7f, false, seeded(11));
    Forecasts b(6, DraftType::Snake, 0.7f, false, seeded(12));
    const ForecastFigures fa = forecastFigures(a.recorder.setups.at(0));
    EXPECT_EQ(fa, forecastFigures(b.recorder.setups.at(0)));
    std::vector<int> takenA;
    std::vector<int> takenB;
    for (std::size_t n = 1; n < 11; ++n) {
        takenA.push_back(a.run->picks()[n].player);
        takenB.push_back(b.run->picks()[n].player);
    }
    EXPECT_NE(takenA, takenB);
}

// Another human team takes the first of its queue still there; where it has
// none, what it picks is not known, even in a draft without variance.
TEST(AvailabilityForecast, AnotherHumanTakesHisQueueThenStraysFromHisProfile) {
    Forecasts f(4, DraftType::Standard, 0.0f, true);
    ForecastSetup setup = f.recorder.setups.at(4);  // team 1, round 2
    ASSERT_EQ(teamsOf(setup), (std::vector<int>{2, 3, 4}));
    // Team 2 has queued two players far down the list, the first drafted.
    const std::vector<RoomPlayer>& offered = f.recorder.offered.at(4);
    const int queuedGone = offered.at(offered.size() - 1).player;
    const int queued = offered.at(offered.size() - 2).player;
    setup.taken.at(static_cast<std::size_t>(queuedGone)) = 1;
    setup.queues.at(2) = {queuedGone, queued};
    const ForecastFigures figures = forecastFigures(setup);
    EXPECT_EQ(figures.chance.at(static_cast<std::size_t>(queued)), 0.0f);
    EXPECT_EQ(figures.gone.at(static_cast<std::size_t>(queued)),
              (ForecastGone{.pickNumber = setup.turnsBefore[0].pickNumber, .team = 2}));
    std::set<float> seen;
    for (const RoomPlayer& p : offered)
        seen.insert(figures.chance.at(static_cast<std::size_t>(p.player)));
    EXPECT_GT(seen.size(), 2u);
    EXPECT_EQ(forecastFigures(setup), forecastFiguresReference(setup));
}

// Honest figures: over many seeded drafts with variance (and some without),
// of the players shown at p% about p% are still there at the team's next
// turn, in every fifth of the range.
TEST(AvailabilityForecast, IsCalibratedOverSeededDrafts) {
    struct Bin {
        double shown = 0.0;
        double there = 0.0;
        int count = 0;
    };
    std::array<Bin, 5> bins{};
    for (float variance : {0.0f, 0.4f, 1.0f})
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            Forecasts f(8, DraftType::Snake, variance, false,
                        [seed](DraftSettings& s) { s.seed = seed * 7919; });
            const std::vector<DraftPick>& picks = f.run->picks();
            std::size_t turn = 0;
            for (std::size_t n = 0; n < picks.size(); ++n) {
                if (picks[n].team != 1) continue;
                const std::size_t k = turn++;
                if (k % 3 != 0) continue;  // every third turn: enough, and quicker
                ForecastSetup setup = f.recorder.setups.at(k);
                if (!setup.nextTurn) continue;
                setup.runs = 100;
                const ForecastFigures figures = forecastFigures(setup);
                std::set<int> went;
                for (std::size_t m = n + 1; m < picks.size() && picks[m].team != 1; ++m)
                    went.insert(picks[m].player);
                // The players the list shows first, but the one taken now.
                const std::vector<RoomPlayer>& offered = f.recorder.offered.at(k);
                for (std::size_t i = 0; i < offered.size() && i < 25; ++i) {
                    const int player = offered[i].player;
                    if (player == setup.ownPick) continue;
                    const double shown = figures.chance.at(static_cast<std::size_t>(player));
                    Bin& bin =
                        bins[std::min<std::size_t>(4, static_cast<std::size_t>(shown * 5.0))];
                    bin.shown += shown;
                    bin.there += went.count(player) == 0 ? 1.0 : 0.0;
                    ++bin.count;
                }
            }
        }
    for (std::size_t b = 0; b < bins.size(); ++b) {
        const Bin& bin = bins[b];
        ASSERT_GE(bin.count, 40) << "fifth " << b;  // every fifth is tried
        const double shown = bin.shown / bin.count;
        const double there = bin.there / bin.count;
        EXPECT_NEAR(there, shown, 0.12) << "fifth " << b << ": " << bin.count << " players";
        std::printf("fifth %zu: %d players shown at %.3f, %.3f still there\n", b, bin.count, shown,
                    there);
    }
}

TEST(AvailabilityForecast, StopsWhenCancelled) {
    Forecasts f(4, DraftType::Snake, 0.0f);
    std::atomic<bool> cancel{true};
    EXPECT_TRUE(forecastAvailability(f.recorder.setups[0], &cancel).empty());
    EXPECT_EQ(forecastText(0.874f), "Next turn: 87% still available");
    EXPECT_EQ(forecastText(1.0f), "Next turn: 100% still available");
    EXPECT_EQ(goneText(31, "Brightwater Owls"), "Gone at pick 31, Brightwater Owls");
}

}  // namespace

}  // namespace zandrel
