// Whole drafts over a pick table with swaps and keepers: the turns in table
// order, each pick in its holder's slot, keepers taken at their picks and by
// nobody before, and the refusals before anything is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/draft/draft_refused.h"
#include "engine/run/draft_run.h"
#include "files/binary_file.h"
#include "league/positions.h"
#include "support/generated_league.h"
#include "support/league_builder.h"
#include "support/report_lines.h"

namespace zandrel {

namespace {

class Recording : public DraftObserver {
  public:
    std::vector<DraftTurn> turns;
    std::vector<DraftPick> picks;
    void turnStarted(const DraftTurn& turn) override { turns.push_back(turn); }
    void pickMade(const DraftPick& pick) override { picks.push_back(pick); }
};

class Asking : public PickSource {
  public:
    std::vector<HumanTurn> turns;
    PickAnswer choosePick(const HumanTurn& turn) override {
        turns.push_back(turn);
        return PickAnswer::followProfile();
    }
};

struct TableDraft {
    TempDir dir;
    generated::League gen;
    DraftSettings settings;
    Recording observer;
    Asking humans;
    NullProgress none;

    explicit TableDraft(int teams, std::uint32_t seed = 5) {
        gen = generated::writeLeague(dir.path(), teams, seed);
        settings.draftInfo.assign(static_cast<std::size_t>(teams) + 1, TeamDraftInfo{});
        for (int t = 1; t <= teams; ++t) {
            auto& info = settings.draftInfo[static_cast<std::size_t>(t)];
            info.profilePath =
                gen.profilePaths[static_cast<std::size_t>(t - 1) % gen.profilePaths.size()];
            info.draftPosition = teams + 1 - t;
        }
        settings.workingDirectory = dir.path();
    }
    // The player in slot s of team t's template roster.
    static int rostered(int t, int s) { return (t - 1) * 45 + s; }
};

TEST(PickTableDraft, SwappedPicksAreMadeByTheirHoldersIntoTheirSlots) {
    TableDraft d(3);
    d.settings.draftType = DraftType::ThirdRoundReversal;
    d.settings.swaps = {{{1, 3}, {2, 1}}, {{2, 3}, {40, 2}}, {{36, 1}, {2, 2}}};
    const PickTable expected = PickTable::make(d.settings);
    generated::OpenFiles files(d.gen);
    DraftRun run(files.league, files.players, d.settings, d.observer, d.none);
    run.prepare();
    ASSERT_EQ(run.runRounds(), DraftOutcome::Completed);

    ASSERT_EQ(d.observer.turns.size(), expected.picks().size());
    for (std::size_t i = 0; i < expected.picks().size(); ++i) {
        const TablePick& at = expected.picks()[i];
        EXPECT_EQ(d.observer.turns[i].team, at.team) << "turn " << i;
        EXPECT_EQ(d.observer.turns[i].round, at.round) << "turn " << i;
        EXPECT_EQ(d.observer.turns[i].pickIndex, static_cast<int>(i));
        EXPECT_EQ(d.observer.turns[i].pickInRound, at.pick);
    }
    // Every pick was made (the generated rosters fill every need), each in
    // the table's order, into the slot of its holder's count of picks.
    ASSERT_EQ(run.picks().size(), expected.picks().size());
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> text;
        for (const DraftPick& pick : run.picks()) {
            std::string name = pick.teamName;
            name.resize(20, ' ');
            text.push_back("Round  " + std::to_string(pick.round) + " " + name + " " +
                           pick.fullName + " " + pick.shortLabel);
        }
        return text;
    }();
    int swappedPicks = 0;
    for (std::size_t i = 0; i < run.picks().size(); ++i) {
        const DraftPick& pick = run.picks()[i];
        const TablePick& at = expected.picks()[i];
        EXPECT_EQ(pick.team, at.team);
        EXPECT_EQ(pick.slot, at.slot);
        EXPECT_EQ(pick.swapped, at.swapped());
        swappedPicks += pick.swapped;
        TeamRecord record;
        run.leagueImage().readTeam(pick.team, record);
        EXPECT_EQ(record.slot(pick.slot), slotFor(pick.player)) << "pick " << i + 1;
    }
    // Team 1 picks twice in round 1 and team 3 not at all; the first pick
    // of round 2, team 1's, went to team 3, then team 2, and back to team 1:
    // not a swapped pick any more.
    EXPECT_EQ(expected.holders()[0], (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(expected.holders()[1], (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(expected.at(2, 1).swapped());
    EXPECT_EQ(swappedPicks, 3);
    run.orderRosters();
    run.finish();
    EXPECT_EQ(pickLinesOf(readWholeFile(d.dir.file("PICKS.TXT"))), lines);
    // Slots 35..45 keep table order: team 2's slot 40 is its 40th pick.
    generated::OpenFiles after(d.gen);
    for (int t = 1; t <= 3; ++t) {
        TeamRecord record;
        after.league.readTeam(t, record);
        std::vector<int> madeByTeam;
        for (const DraftPick& pick : run.picks())
            if (pick.team == t) madeByTeam.push_back(pick.player);
        ASSERT_EQ(madeByTeam.size(), 45u);
        for (int s = 35; s <= 45; ++s)
            EXPECT_EQ(record.slot(s), slotFor(madeByTeam[static_cast<std::size_t>(s - 1)]))
                << "team " << t << " slot " << s;
    }
}

TEST(PickTableDraft, KeepersAreTakenAtTheirPicksAndByNobodyBefore) {
    TableDraft d(3);
    d.settings.draftType = DraftType::Snake;
    d.settings.draftInfo[2].owner = Owner::Human;
    // The best-known names of the pool: team 1 keeps its first QB in round
    // 40 (after a swap, at a pick that was team 3's), team 2 (human) its
    // first QB in round 1, team 3 team 3's kicker in round 2.
    d.settings.swaps = {{{40, 1}, {41, 3}}};
    const int qb1 = TableDraft::rostered(1, 1), qb2 = TableDraft::rostered(2, 1),
              kicker3 = TableDraft::rostered(3, 44);
    d.settings.keepers = {{1, qb1, 41}, {2, qb2, 1}, {3, kicker3, 2}};
    generated::OpenFiles files(d.gen);
    DraftRun run(files.league, files.players, d.settings, d.observer, d.none, &d.humans);
    run.prepare();
    ASSERT_EQ(run.runRounds(), DraftOutcome::Completed);

    std::map<int, const DraftPick*> byPlayer;
    for (const DraftPick& pick : run.picks()) {
        EXPECT_TRUE(byPlayer.emplace(pick.player, &pick).second) << "player drafted twice";
    }
    struct Kept {
        int player, team, round;
    } kept[] = {{qb1, 1, 41}, {qb2, 2, 1}, {kicker3, 3, 2}};
    for (const Kept& k : kept) {
        ASSERT_TRUE(byPlayer.count(k.player)) << "player " << k.player;
        const DraftPick& pick = *byPlayer[k.player];
        EXPECT_EQ(pick.team, k.team);
        EXPECT_EQ(pick.round, k.round);
        EXPECT_TRUE(pick.keeper);
        EXPECT_EQ(pick.reason, "Keeper");
        EXPECT_GE(pick.rank, 1);  // his place in the team's block, as for any pick
    }
    EXPECT_TRUE(byPlayer[qb1]->swapped);
    // The human was not asked at his keeper's pick: asked 44 times, never in round 1.
    EXPECT_EQ(d.humans.turns.size(), 44u);
    for (const HumanTurn& turn : d.humans.turns) EXPECT_NE(turn.round, 1);
    // The keepers' needs were counted: each team's first 34 slots (its
    // quota picks, the keeper among them where he came before its 35th
    // pick) hold exactly its 2 QB and 1 K.
    run.orderRosters();
    for (int t = 1; t <= 3; ++t) {
        TeamRecord record;
        run.leagueImage().readTeam(t, record);
        int qbs = 0, kickers = 0;
        for (int s = 1; s <= 34; ++s) {
            const int category = positionCategory(run.pool().taken.positionOf(record.slot(s) - 99));
            qbs += category == 1;
            kickers += category == 9;
        }
        if (t != 1) {
            EXPECT_EQ(qbs, 2) << "team " << t;
            EXPECT_EQ(kickers, 1) << "team " << t;
        }
    }
    run.finish();
}

TEST(PickTableDraft, AKeptPlayerIsKeptAfterARestart) {
    TableDraft d(2);
    const int kept = TableDraft::rostered(2, 3);
    d.settings.keepers = {{2, kept, 45}};
    generated::OpenFiles files(d.gen);
    DraftRun run(files.league, files.players, d.settings, d.observer, d.none);
    run.prepare();
    ASSERT_EQ(run.runRounds(), DraftOutcome::Completed);
    const std::vector<DraftPick> first = run.picks();
    // restart() is allowed only before the rounds end: a second run instead.
    generated::OpenFiles again(d.gen);
    Recording observer;
    DraftRun second(again.league, again.players, d.settings, observer, d.none);
    second.prepare();
    second.restart();
    ASSERT_EQ(second.runRounds(), DraftOutcome::Completed);
    ASSERT_EQ(second.picks().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(second.picks()[i].player, first[i].player) << "pick " << i + 1;
    const auto keeper = std::find_if(first.begin(), first.end(),
                                     [&](const DraftPick& pick) { return pick.player == kept; });
    ASSERT_NE(keeper, first.end());
    EXPECT_EQ(keeper->team, 2);
    EXPECT_EQ(keeper->round, 45);
    EXPECT_TRUE(keeper->keeper);
}

struct Refusal {
    const char* what;
    void (*change)(DraftSettings&);
    std::string named;
};

class PickTableDraftRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(PickTableDraftRefusal, IsMadeBeforeAnythingIsWritten) {
    TableDraft d(3);
    GetParam().change(d.settings);
    const std::string before = readWholeFile(d.gen.leaguePath);
    generated::OpenFiles files(d.gen);
    DraftRun run(files.league, files.players, d.settings, d.observer, d.none);
    try {
        run.prepare();
        FAIL() << GetParam().what << ": no refusal";
    } catch (const DraftRefused& refused) {
        EXPECT_EQ(refused.reason(), DraftRefused::Reason::PickTableInvalid);
        EXPECT_EQ(std::string(refused.what()),
                  GetParam().named + "\r" + DraftRefused::kLeagueUnchanged);
    }
    EXPECT_EQ(readWholeFile(d.gen.leaguePath), before);
    EXPECT_FALSE(fileExists(d.dir.file("GEN.BAK")));
    EXPECT_FALSE(fileExists(d.dir.file("PICKS.TXT")));
    EXPECT_FALSE(fileExists(d.dir.file("PICKS.CSV")));
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, PickTableDraftRefusal,
    ::testing::Values(
        Refusal{"keeper of another roster",
                [](DraftSettings& s) {
                    s.keepers = {{2, TableDraft::rostered(3, 1), 1}};
                },
                "Keeper 1: Player 91 Is Not On The Roster Of Team 2 In The Template League"},
        Refusal{"swap of a pick not held",
                [](DraftSettings& s) {
                    s.swaps = {{{1, 1}, {2, 2}}, {{1, 1}, {3, 3}}};
                },
                "Swap 2 Names Round 1 Of Team 1, Which Holds No Pick In That Round"},
        Refusal{"short table",
                [](DraftSettings& s) {
                    s.pickTable.assign(45, {1, 2});
                },
                "Round 1 Of The Pick Table Lists 2 Picks; The League Has 3 Teams"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace

}  // namespace zandrel
