// Team records found by their tags may share bytes. Each pick is a read of the
// team's record, a changed slot and a write of the whole record, so a pick
// written into one record must survive the next write of its neighbour.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/draft/draft_refused.h"
#include "engine/journal/draft_resume.h"
#include "engine/run/draft_run.h"
#include "engine/run/draft_session.h"
#include "files/binary_file.h"
#include "league/league_file.h"
#include "league/league_siblings.h"
#include "league/player_file.h"
#include "support/league_builder.h"
#include "support/shared_slots.h"

namespace zandrel {

namespace {

class PicksOnly : public DraftObserver {
  public:
    std::vector<DraftPick> picks;
    void pickMade(const DraftPick& pick) override { picks.push_back(pick); }
};

// A plausible 45-man roster: enough of every position for the 34 needs.
std::vector<std::int16_t> rosterOf(LeagueBuilder& lb, int seed) {
    const std::vector<std::pair<std::int16_t, int>> shape = {
        {0x0000, 3}, {0x020F, 3}, {0x010F, 2}, {0x0310, 2}, {0x0410, 5},
        {0x0511, 2}, {0x0611, 3}, {0x0711, 3}, {0x0812, 3}, {0x0912, 3},
        {0x0A0A, 6}, {0x0B13, 4}, {0x0C13, 4}, {0x0D0D, 1}, {0x0E0E, 1}};
    std::vector<std::int16_t> slots;
    int n = 0;
    for (auto [code, count] : shape)
        for (int i = 0; i < count; ++i, ++n)
            slots.push_back(slotFor(lb.addPlayer(
                code, static_cast<std::uint8_t>(30 + (seed * 7 + n * 13) % 60), 1 + n % 9)));
    return slots;
}

// Two teams whose records share bytes: the second record starts 100 bytes
// into the first, so the first one's tail holds the second one's first
// nineteen roster slots, and the first one's slots lie over the second
// one's name. Returns the league's path.
std::string writeFrontAndBack(const TempDir& dir) {
    LeagueBuilder lb;
    lb.addBytes(std::string(40, 'H'));
    const std::vector<std::int16_t> first = rosterOf(lb, 1);
    const std::vector<std::int16_t> second = rosterOf(lb, 2);
    lb.putTeamAt(40, "Front", first);
    lb.putTeamAt(140, "Back", second);
    lb.addGap(300);
    std::string path = lb.writeTo(dir);
    // The second record was laid over the first one's slots; put them back,
    // over the second one's name, so both rosters hold real players.
    std::string bytes = lb.leagueBytes();
    for (int c = 1; c <= 45; ++c) {
        const auto value = static_cast<std::uint16_t>(first[static_cast<std::size_t>(c - 1)]);
        bytes[static_cast<std::size_t>(40 + TeamLayout::kSlotBase + 2 * c)] =
            static_cast<char>(value & 0xFF);
        bytes[static_cast<std::size_t>(40 + TeamLayout::kSlotBase + 2 * c + 1)] =
            static_cast<char>(value >> 8);
    }
    writeBytes(path, bytes);
    ProfileBuilder().writeTo(dir.file("DEFAULT.DPR"));
    return path;
}

TEST(OverlappingRosters, EveryPickStaysInItsSlotWhenRecordsShareBytes) {
    TempDir dir;
    const std::string path = writeFrontAndBack(dir);
    NullProgress none;
    LeagueFile league;
    league.open(path, none, 0);
    ASSERT_EQ(league.teamCount(), 2);
    PlayerFile players;
    players.open(playerFilePathFor(path));
    DraftSettings settings;
    settings.draftInfo.assign(3, TeamDraftInfo{});
    for (int t = 1; t <= 2; ++t) {
        settings.draftInfo[static_cast<std::size_t>(t)].profilePath = dir.file("DEFAULT.DPR");
        settings.draftInfo[static_cast<std::size_t>(t)].draftPosition = t;
    }
    settings.draftType = DraftType::Snake;
    settings.workingDirectory = dir.path();
    PicksOnly observer;
    DraftRun run(league, players, settings, observer, none);
    run.prepare();
    ASSERT_EQ(run.runRounds(), DraftOutcome::Completed);
    ASSERT_EQ(observer.picks.size(), 90u);

    for (const DraftPick& pick : observer.picks) {
        TeamRecord record;
        run.leagueImage().readTeam(pick.team, record);
        EXPECT_EQ(playerOfSlot(record.slot(pick.round)), pick.player)
            << "team " << pick.team << ", round " << pick.round;
    }
}

// The report of a resumed draft names the teams as the league before the
// draft does, though the picks a quit wrote lie over the second team's name:
// the files are those of the same draft made straight through.
TEST(OverlappingRosters, AResumedDraftNamesTheTeamsAsTheLeagueBeforeItDoes) {
    struct Human : PickSource {
        int quitAt = 0;  // the turn to quit at, 0 for none
        int asked = 0;
        PickAnswer choosePick(const HumanTurn&) override {
            return ++asked == quitAt ? PickAnswer::quitDraft() : PickAnswer::followProfile();
        }
    };
    auto settingsFor = [](const TempDir& dir) {
        DraftSettings settings;
        settings.draftInfo.assign(3, TeamDraftInfo{});
        for (int t = 1; t <= 2; ++t) {
            settings.draftInfo[static_cast<std::size_t>(t)].profilePath = dir.file("DEFAULT.DPR");
            settings.draftInfo[static_cast<std::size_t>(t)].draftPosition = t;
        }
        settings.draftInfo[1].owner = Owner::Human;
        settings.draftType = DraftType::Snake;
        settings.workingDirectory = dir.path();
        return settings;
    };
    // Returns whether the draft completed.
    auto session = [](const std::string& path, const DraftSettings& settings, Human& human,
                      const UnfinishedDraft* resumed, const std::string& folder) {
        NullProgress none;
        LeagueFile league;
        league.open(path, none, 0);
        PlayerFile players;
        players.open(playerFilePathFor(path));
        DraftObserver quiet;
        std::unique_ptr<DraftSession> s =
            resumed
                ? std::make_unique<DraftSession>(league, players, resumed->journal,
                                                 resumed->leagueBefore, folder, quiet, none, &human)
                : std::make_unique<DraftSession>(league, players, settings, quiet, none, &human);
        s->prepare();
        if (s->runRounds() == DraftOutcome::Quit) return false;
        s->orderRosters();
        s->finish();
        return true;
    };

    TempDir straight;
    const std::string straightPath = writeFrontAndBack(straight);
    Human throughout;
    ASSERT_TRUE(session(straightPath, settingsFor(straight), throughout, nullptr, straight.path()));

    TempDir stopped;
    const std::string path = writeFrontAndBack(stopped);
    const std::string before = readWholeFile(path);
    Human quitter;
    quitter.quitAt = 3;
    ASSERT_FALSE(session(path, settingsFor(stopped), quitter, nullptr, stopped.path()));
    // The quit's picks lie over the second team's name.
    ASSERT_NE(readWholeFile(path).substr(140 + TeamLayout::kNameOffset, TeamLayout::kNameSize),
              before.substr(140 + TeamLayout::kNameOffset, TeamLayout::kNameSize));
    const UnfinishedDraft found = findUnfinishedDraft(path, playerFilePathFor(path));
    ASSERT_EQ(found.status, UnfinishedDraft::Status::Resumable) << found.problem;
    Human resumer;
    ASSERT_TRUE(session(path, settingsFor(stopped), resumer, &found, stopped.path()));

    for (const char* name : {"PICKS.TXT", "PICKS.CSV"})
        EXPECT_EQ(readWholeFile(stopped.file(name)), readWholeFile(straight.file(name))) << name;
    EXPECT_EQ(readWholeFile(path), readWholeFile(straightPath));
}

// Tags 20 bytes apart: team 2's slots 1..35 are team 1's slots 11..45, and
// team 1 is emptied before team 2 is read. 45 + 10 players are in the pool,
// fewer than two teams need, so the draft stops before anything is written.
TEST(OverlappingRosters, SlotsSharedWithAnEmptiedTeamCountOnceForThePool) {
    TempDir dir;
    LeagueBuilder lb;
    for (int p = 1; p <= 55; ++p) lb.addPlayer(static_cast<std::int16_t>(p % 2 ? 0x0000 : 0x0A0A));
    addSharedSlotTeams(lb);
    const std::string path = lb.writeTo(dir);
    ProfileBuilder().writeTo(dir.file("DEFAULT.DPR"));

    NullProgress none;
    LeagueFile league;
    league.open(path, none, 0);
    PlayerFile players;
    players.open(playerFilePathFor(path));
    DraftSettings settings;
    settings.draftInfo.assign(3, TeamDraftInfo{});
    for (int t = 1; t <= 2; ++t) {
        settings.draftInfo[static_cast<std::size_t>(t)].profilePath = dir.file("DEFAULT.DPR");
        settings.draftInfo[static_cast<std::size_t>(t)].draftPosition = t;
    }
    settings.workingDirectory = dir.path();
    DraftObserver quiet;
    DraftRun run(league, players, settings, quiet, none);
    try {
        run.prepare();
        FAIL() << "a pool of " << run.pool().size() << " was drafted";
    } catch (const DraftRefused& refused) {
        EXPECT_EQ(refused.reason(), DraftRefused::Reason::PoolTooSmall);
    }
    EXPECT_EQ(readWholeFile(path), lb.leagueBytes());
    EXPECT_FALSE(fileExists(dir.file("TEST.BAK")));
}

}  // namespace

}  // namespace zandrel
