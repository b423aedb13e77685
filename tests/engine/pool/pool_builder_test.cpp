/*
 * Runs buildPool on small leagues written to a temporary directory and checks the draft pool that
 * comes back. Each test fills a LeagueBuilder, writes it out, opens the result through OpenLeague
 * and hands the image and the player file to buildPool. That call also changes the image: rostered
 * players become pool entries and the slots turn to zero, so the image is checked after it.
 * Players are added before the teams, whose slot values are made from the numbers addPlayer
 * returns.
 */
#include "engine/pool/pool_builder.h"

#include <gtest/gtest.h>

#include "engine/draft/draft_refused.h"
#include "engine/pool_fixture.h"
#include "files/binary_file.h"
#include "league/league_file.h"
#include "league/league_image.h"
#include "league/league_siblings.h"
#include "league/player_file.h"
#include "support/league_builder.h"
#include "support/recording_progress.h"
#include "support/shared_slots.h"

namespace zandrel {

namespace {

// Holds what buildPool needs from one league path. The image is read last because it comes from
// the opened league.
struct OpenLeague {
    LeagueFile league;
    PlayerFile players;
    LeagueImage image;
    explicit OpenLeague(const std::string& path) {
        NullProgress progress;
        league.open(path, progress, 0);
        players.open(playerFilePathFor(path));
        image = league.readImage();
    }
};

TEST(BuildPool, TakesRosteredPlayersInTeamAndSlotOrder) {
    TempDir dir;
    LeagueBuilder lb;
    const int a = lb.addPlayer("Al", "Alpha", 0x0000, flatRatings(10), flatRatings(1), 2);
    const int b = lb.addPlayer("Bo", "Beta", 0x020F, flatRatings(20), flatRatings(1), 5);
    const int c = lb.addPlayer("Cy", "Gamma", 0x0D0D, flatRatings(30), flatRatings(1), 9);
    // Slot values 0 and 1..99 name nobody.
    lb.addTeam("One", {0, slotFor(b), 50, 99, slotFor(a)});
    // A negative slot value names nobody either, so this team adds one player.
    lb.addTeam("Two", {slotFor(c), -5});
    OpenLeague open(lb.writeTo(dir));

    const DraftPool pool = buildPool(open.image, open.players, false);
    ASSERT_EQ(pool.size(), 3);
    // Slot order decides, not player number: b sits in slot 2 and a in slot 5, so b comes first
    // though a was added first.
    EXPECT_EQ(poolAt(pool, 1).player, b);
    EXPECT_EQ(poolAt(pool, 2).player, a);
    EXPECT_EQ(poolAt(pool, 3).player, c);
    const PoolEntry first = poolAt(pool, 1);
    EXPECT_EQ(first.position, 0x020F);
    EXPECT_EQ(first.ratings, flatRatings(20));
    EXPECT_EQ(first.years, 5);
    EXPECT_EQ(first.score, 0.0f);
    // The years of the three entries: (5 + 2 + 9) / 3.
    EXPECT_FLOAT_EQ(pool.averageYears, 16.0f / 3.0f);
    // Passing false leaves the evaluation list empty; the taken table is filled all the same.
    EXPECT_EQ(pool.evalList.size(), 0);
    EXPECT_EQ(pool.taken.size(), 3);
}

TEST(BuildPool, EmptiesEverySlotInTheImageOnlyAndWritesNothing) {
    TempDir dir;
    LeagueBuilder lb;
    const int a = lb.addPlayer(0x0000);
    lb.addTeam("One", {slotFor(a), 50, 0, slotFor(a)});
    const std::string path = lb.writeTo(dir);
    OpenLeague open(path);

    buildPool(open.image, open.players, true);
    EXPECT_EQ(readWholeFile(path), lb.leagueBytes());
    TeamRecord team;
    open.image.readTeam(1, team);
    for (int s = 1; s <= 45; ++s) EXPECT_EQ(team.slot(s), 0) << s;
    // Only the slot words changed.
    const std::string& after = open.image.bytes();
    ASSERT_EQ(after.size(), lb.leagueBytes().size());
    for (std::size_t k = 0; k < after.size(); ++k) {
        // 45 slots of 2 bytes take 90 bytes, here offsets 155 to 244.
        const bool inSlots = k >= 155 && k < 245;
        if (!inSlots) {
            EXPECT_EQ(after[k], lb.leagueBytes()[k]) << k;
        }
    }
}

// Tags 20 bytes apart: team 2's slots 1..35 are team 1's slots 11..45. Team 1
// is emptied before team 2 is read, so team 2 finds zeros there and the
// players in those bytes join the pool once.
TEST(BuildPool, SlotsSharedWithAnEarlierTeamReadAsEmptied) {
    TempDir dir;
    LeagueBuilder lb;
    for (int p = 1; p <= 55; ++p) lb.addPlayer(0x0000);
    addSharedSlotTeams(lb);
    OpenLeague open(lb.writeTo(dir));
    ASSERT_EQ(open.image.teamCount(), 2);

    const DraftPool pool = buildPool(open.image, open.players, false);
    // Team 1 gives 45 players and team 2 the 10 in its slots 36 to 45. Reading both rosters before
    // emptying either would give 90 entries.
    ASSERT_EQ(pool.size(), 55);
    for (int n = 1; n <= 55; ++n) EXPECT_EQ(poolAt(pool, n).player, n) << n;
}

TEST(BuildPool, DuplicatedPlayerIsTwoEntriesWithOneTakenFlag) {
    TempDir dir;
    LeagueBuilder lb;
    const int a = lb.addPlayer(0x0000);
    const int b = lb.addPlayer(0x0000);
    lb.addTeam("One", {slotFor(a), slotFor(b)});
    lb.addTeam("Two", {slotFor(a)});
    OpenLeague open(lb.writeTo(dir));
    DraftPool pool = buildPool(open.image, open.players, false);
    ASSERT_EQ(pool.size(), 3);
    ASSERT_EQ(pool.taken.size(), 3);
    EXPECT_FALSE(pool.taken.isTaken(a));

    pool.taken.markDrafted(a);
    // Lookups go by player number, so pool entries 1 and 3 both read as taken although the flag is
    // set on entry 1 alone.
    for (int n = 1; n <= pool.size(); ++n) {
        const int player = poolAt(pool, n).player;
        EXPECT_EQ(pool.taken.isTaken(player), player == a) << n;
    }
    EXPECT_EQ(pool.taken.entry(1).taken, -1);
    EXPECT_EQ(pool.taken.entry(3).taken, 0);  // the second entry of the same player
    EXPECT_EQ(pool.taken.takenFlag(999), 0);  // not in the pool
}

TEST(BuildPool, EvalListCarriesTheListNameParts) {
    TempDir dir;
    LeagueBuilder lb;
    const int a =
        lb.addPlayer("Joe", "Montgomeryson", 0x0A0A, {1, 2, 3, 4, 5, 6, 7, 8}, flatRatings(0), 7);
    const int b = lb.addPlayer("", "Ng  ", 0x0E0E, flatRatings(9), flatRatings(0), 1);
    lb.addTeam("One", {slotFor(a), slotFor(b)});
    OpenLeague open(lb.writeTo(dir));
    const DraftPool pool = buildPool(open.image, open.players, true);
    ASSERT_EQ(pool.evalList.size(), 2);
    const EvalListEntry first = pool.evalList.entry(1);
    EXPECT_EQ(first.initial, 'J');
    EXPECT_EQ(first.surname, "Montgomeryso");  // 13 characters cut to 12
    EXPECT_EQ(first.position, 0x0A0A);
    EXPECT_EQ(first.ratings, (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(first.player, a);
    EXPECT_EQ(first.years, 7);
    // A short surname is padded with blanks to the same 12 characters, and an empty first name
    // gives a zero initial.
    EXPECT_EQ(pool.evalList.entry(2).surname, "Ng          ");
    EXPECT_EQ(pool.evalList.entry(2).initial, '\0');
    // find returns a place counted from 1, and 0 for a player not in the list.
    EXPECT_EQ(pool.evalList.find(b), 2);
    EXPECT_EQ(pool.evalList.find(12345), 0);
}

TEST(BuildPool, RosterNamingAMissingRecordIsRefused) {
    TempDir dir;
    LeagueBuilder lb;
    const int a = lb.addPlayer(0x0000);
    lb.addTeam("One", {slotFor(a)});
    // Player a is the last record, so a + 1 names one that does not exist. The first team is
    // valid, and the refusal must name this one.
    lb.addTeam("Rovers", {slotFor(a), slotFor(a + 1)});
    OpenLeague open(lb.writeTo(dir));
    try {
        buildPool(open.image, open.players, false);
        // FAIL returns from the test, so a build that throws nothing cannot pass.
        FAIL() << "no refusal";
    } catch (const DraftRefused& refused) {
        EXPECT_EQ(refused.reason(), DraftRefused::Reason::MissingPlayer);
        const std::string message = refused.what();
        EXPECT_NE(message.find("Rovers"), std::string::npos) << message;
        EXPECT_NE(message.find("Record " + std::to_string(a + 1)), std::string::npos) << message;
    }
}

}  // namespace

}  // namespace zandrel
