/*
 * Checks how a team's roster slots are sorted by the position codes of the players in them, on
 * leagues built in a temporary directory and read back through the league and player file classes.
 * One test sorts a single TeamRecord in place against an open PlayerFile. The other sorts the
 * teams of a league image, gets position codes through a callback and records the progress calls.
 * Both derive the player file's path from the league's.
 */
#include "engine/outputs/roster_order.h"

#include <gtest/gtest.h>

#include "league/league_file.h"
#include "league/league_siblings.h"
#include "support/league_builder.h"
#include "support/recording_progress.h"

namespace zandrel {

namespace {

TEST(OrderRoster, SortsSlotsOneTo34ByWholePositionCode) {
    TempDir dir;
    LeagueBuilder lb;
    // The low byte alone would give another order: fb 0x010F and hb 0x020F differ just in the high
    // byte, and k 0x0D0D would come before cb 0x0B13.
    const int hb = lb.addPlayer(0x020F), fb = lb.addPlayer(0x010F), ss = lb.addPlayer(0x0C13),
              cb = lb.addPlayer(0x0B13), p = lb.addPlayer(0x0E0E), qb = lb.addPlayer(0x0000),
              k = lb.addPlayer(0x0D0D);
    std::vector<std::int16_t> slots(45, 0);
    slots[0] = slotFor(hb);
    slots[1] = slotFor(ss);
    // slot 3 is empty
    slots[3] = slotFor(p);
    slots[4] = slotFor(fb);
    slots[5] = slotFor(cb);
    slots[6] = slotFor(qb);
    for (int s = 8; s <= 34; ++s) slots[static_cast<std::size_t>(s - 1)] = slotFor(k);
    // Slots 35..45 hold positions that would sort earlier; they stay put.
    for (int s = 35; s <= 45; ++s)
        slots[static_cast<std::size_t>(s - 1)] = slotFor(s % 2 ? qb : hb);
    lb.addTeam("One", slots);
    const std::string path = lb.writeTo(dir);
    NullProgress none;
    LeagueFile league;
    league.open(path, none, 0);
    PlayerFile players;
    players.open(playerFilePathFor(path));

    TeamRecord team;
    league.readTeam(1, team);
    orderRoster(team, players);
    EXPECT_EQ(team.slot(1), slotFor(qb));
    EXPECT_EQ(team.slot(2), slotFor(fb));
    EXPECT_EQ(team.slot(3), slotFor(hb));
    EXPECT_EQ(team.slot(4), slotFor(cb));
    EXPECT_EQ(team.slot(5), slotFor(ss));
    // The 27 kickers from slots 8..34 land in 6..32, because five players have lower codes.
    for (int s = 6; s <= 32; ++s) EXPECT_EQ(team.slot(s), slotFor(k)) << s;
    EXPECT_EQ(team.slot(33), slotFor(p));
    EXPECT_EQ(team.slot(34), 0);  // the empty slot, after every player
    for (int s = 35; s <= 45; ++s) EXPECT_EQ(team.slot(s), slotFor(s % 2 ? qb : hb)) << s;
}

TEST(OrderRosters, OrdersEveryTeamWithOneGaugeStepEach) {
    TempDir dir;
    LeagueBuilder lb;
    const int hb = lb.addPlayer(0x020F), qb = lb.addPlayer(0x0000);
    lb.addTeam("One", {slotFor(hb), slotFor(qb)});
    // The leading empty slot must move behind both players, so all three teams end up with the
    // same order.
    lb.addTeam("Two", {0, slotFor(hb), slotFor(qb)});
    lb.addTeam("Three", {slotFor(qb), slotFor(hb)});
    const std::string path = lb.writeTo(dir);
    NullProgress none;
    LeagueFile league;
    league.open(path, none, 0);
    PlayerFile players;
    players.open(playerFilePathFor(path));
    LeagueImage image = league.readImage();
    RecordingProgress progress;
    orderRosters(
        image,
        [&players](int player) {
            PlayerRecord record;
            players.readPlayer(player, record);
            return record.positionCode();
        },
        progress);
    // The gauge text is compared character for character, its blanks included, and the range is
    // set before the first step.
    EXPECT_EQ(progress.calls,
              (std::vector<std::string>{"begin  Assignig Roster Slots ", "max 3", "min 1",
                                        "value 1", "value 2", "value 3", "end"}));
    for (int t = 1; t <= 3; ++t) {
        TeamRecord team;
        image.readTeam(t, team);
        EXPECT_EQ(team.slot(1), slotFor(qb)) << t;
        EXPECT_EQ(team.slot(2), slotFor(hb)) << t;
        EXPECT_EQ(team.slot(3), 0) << t;
    }
}

}  // namespace

}  // namespace zandrel
