// The roster listing: its header, the invalid-slot lines and the fixed
// columns of a player's line.
#include "league/roster_listing.h"

#include <gtest/gtest.h>

#include <map>

#include "league/league_file.h"
#include "league/league_siblings.h"
#include "league/player_file.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

// 37 blanks put the first bar above the first rating. Each group is 30 wide with 2 blanks between
// them: 37 + 30 + 2 + 30 = 99, the width of the dashed rule.
const std::string kGroupHeading =
    "                                     |------------Actual----------|  "
    "|---------Potential----------|";
// The listing shows the ratings as SP AC AG ST HA EN IN DI, while the Ratings values here are
// given as AC AG DI EN HA IN SP ST. Code that prints them must reorder them, not copy them
// through.
const std::string kColumnHeading =
    "Player Name                    POS   SP  AC  AG  ST  HA  EN  IN  DI  SP  AC  AG  ST  HA  EN  "
    "IN "
    " DI";

// Lets LeagueBuilder lay out the bytes and copies the first kSize of them, so the tests need no
// offsets of their own. The years are fixed at 4, as no check here looks at them.
PlayerRecord player(const std::string& first, const std::string& last, std::int16_t position,
                    const Ratings& actual, const Ratings& potential) {
    LeagueBuilder b;
    b.addPlayer(first, last, position, actual, potential, 4);
    PlayerRecord r;
    std::copy(b.playerBytes().begin(), b.playerBytes().begin() + PlayerLayout::kSize,
              r.bytes.begin());
    return r;
}

// The same for a team: the builder holds this one team only, and its record is taken from the
// start of the league's bytes.
TeamRecord team(const std::string& name, const std::vector<std::int16_t>& slots) {
    LeagueBuilder b;
    b.addTeam(name, slots);
    TeamRecord t;
    std::copy(b.leagueBytes().begin(), b.leagueBytes().begin() + TeamLayout::kSize,
              t.bytes.begin());
    return t;
}

TEST(RosterListing, AtTheFirstPickEverySlotIsInvalid) {
    // With no slot filled there is nobody to look up, so any call of the lookup is a failure in
    // itself.
    const auto lines =
        rosterListingLines(team("Harbor Owls  ", {}), [](int) -> std::optional<PlayerRecord> {
            ADD_FAILURE() << "no slot names a player";
            return std::nullopt;
        });
    ASSERT_EQ(lines.size(), 50u);
    // The name is passed with two trailing blanks, and the 19 blanks are counted from its last
    // letter, so the header must trim it first.
    const std::string head = "Team Roster For : Harbor Owls" + std::string(19, ' ');
    EXPECT_EQ(lines[0].substr(0, head.size()), head);
    // Only the presence of the name is checked, which leaves the wording of the rest of the line
    // free.
    const std::string credit = lines[0].substr(head.size());
    EXPECT_NE(credit.find("Zandrel"), std::string::npos) << credit;
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], kGroupHeading);
    EXPECT_EQ(lines[3], kColumnHeading);
    EXPECT_EQ(lines[4], std::string(99, '-'));
    for (std::size_t i = 5; i < 50; ++i) EXPECT_EQ(lines[i], kInvalidRosterSlot) << i;
    EXPECT_EQ(lines[2].size(), 99u);
    EXPECT_EQ(lines[3].size(), 99u);
}

TEST(RosterListing, InRoundRTheEarlierSlotsShowTheirPicks) {
    // Round 5: picks in rounds 1, 2 and 4, a pass in round 3; slot values of
    // 99 or less (negative ones too) name nobody.
    std::map<int, PlayerRecord> file = {
        {1, player("Al", "Able", 0x0000, {}, {})},
        {7, player("Bo", "Bell", 0x0A0A, {}, {})},
        {3, player("Cy", "Cole", 0x0D0D, {}, {})},
    };
    // Records the numbers looked up, which shows both that empty slots cause no lookup and that
    // the others are asked for in slot order.
    std::vector<int> asked;
    const auto lines =
        rosterListingLines(team("Owls", {slotFor(1), slotFor(7), 0, slotFor(3), 0, 99, -5}),
                           [&](int n) -> std::optional<PlayerRecord> {
                               asked.push_back(n);
                               return file.at(n);
                           });
    EXPECT_EQ(asked, (std::vector<int>{1, 7, 3}));
    // The first name's column is 14 wide, so 14 + 4 characters reach the end of the surname.
    EXPECT_EQ(lines[5].substr(0, 18), "Al            Able");
    EXPECT_EQ(lines[6].substr(0, 18), "Bo            Bell");
    EXPECT_EQ(lines[7], kInvalidRosterSlot);
    EXPECT_EQ(lines[8].substr(0, 18), "Cy            Cole");
    // Covers the slots holding 0, 99 and -5 as well as those the team was never given.
    for (std::size_t i = 9; i < 50; ++i) EXPECT_EQ(lines[i], kInvalidRosterSlot) << i;
}

struct SlotLineCase {
    const char* what;
    std::string first, last;
    std::int16_t position;
    Ratings actual, potential;  // AC AG DI EN HA IN SP ST
    std::string line;           // as it must read, 102 characters
};

class RosterSlotLine : public ::testing::TestWithParam<SlotLineCase> {};

TEST_P(RosterSlotLine, PutsEveryPieceInItsColumn) {
    const SlotLineCase& c = GetParam();
    // A miscounted expected line is reported as such, before it can look like a failure of the
    // listing. The width is 37 + 15 * 4 + 5 = 102, the last rating having one blank more than the
    // others.
    ASSERT_EQ(c.line.size(), 102u) << "the case itself";
    EXPECT_EQ(rosterSlotLine(player(c.first, c.last, c.position, c.actual, c.potential)), c.line)
        << c.what;
}

// Columns: names 1 and 15, label 32, ratings SP AC AG ST HA EN IN DI from 37
// every fourth column, actual then potential.
INSTANTIATE_TEST_SUITE_P(
    Columns, RosterSlotLine,
    ::testing::Values(
        SlotLineCase{"two-digit ratings",
                     "Joe",
                     "Smith",
                     0x0000,
                     {10, 20, 30, 40, 50, 60, 70, 80},
                     {11, 21, 31, 41, 51, 61, 71, 81},
                     "Joe           Smith            QB    70  10  20  80  50  40  60  30  71  11 "
                     " 21  81  51  41  61  31   "},
        SlotLineCase{"13-character names, ratings below 10 and of 100 or more",
                     "Alexandrianna",
                     "Montgomeryson",
                     0x0D0D,
                     {1, 2, 3, 4, 5, 6, 7, 8},
                     {100, 255, 9, 10, 99, 0, 50, 60},
                     "Alexandrianna Montgomeryson    K     7   1   2   8   5   4   6   3   50  100"
                     " 255 60  99  10  0   9    "},
        SlotLineCase{"unknown position, empty names",
                     "",
                     "",
                     0x0F0F,
                     {99, 99, 99, 99, 99, 99, 99, 99},
                     {100, 100, 100, 100, 100, 100, 100, 100},
                     "                                     99  99  99  99  99  99  99  99  100 100"
                     " 100 100 100 100 100 100  "}));

TEST(RosterListing, ThroughTheOpenFilesAPlayerBeyondTheFileIsAnInvalidSlot) {
    TempDir dir;
    LeagueBuilder b;
    const int able = b.addPlayer("Al", "Able", 0x0611, {}, {}, 2);
    // The file holds one player, so able + 1 is a well-formed slot value with no record behind it.
    // It must give the invalid-slot line rather than an exception from the read.
    b.addTeam("Owls", {slotFor(able), slotFor(able + 1)});
    b.addTeam("Otters", {slotFor(able)});
    const std::string path = b.writeTo(dir);
    NullProgress quiet;
    LeagueFile league;
    league.open(path, quiet, 0);
    PlayerFile players;
    players.open(playerFilePathFor(path));

    const auto owls = rosterListingLines(league, players, 1);
    // rfind with position 0 can only match at the start, so a result of 0 means the line begins
    // with this text.
    EXPECT_EQ(owls[0].rfind("Team Roster For : Owls" + std::string(19, ' '), 0), 0u);
    // The label begins after 31 characters: 14 for the first name, 4 for the surname and 13
    // blanks.
    EXPECT_EQ(owls[5].substr(0, 34), "Al            Able             G  ");
    EXPECT_EQ(owls[6], kInvalidRosterSlot);
    const auto otters = rosterListingLines(league, players, 2);
    EXPECT_EQ(otters[0].rfind("Team Roster For : Otters" + std::string(19, ' '), 0), 0u);
    // The line depends on the player alone, so the same player reads the same on either team.
    EXPECT_EQ(otters[5], owls[5]);
}

TEST(RosterListing, TextEndsEveryLineWithACarriageReturnAndKeepsTrailingBlanks) {
    // The line end is a lone carriage return, and an empty line still gets one. No lines at all
    // give an empty text.
    EXPECT_EQ(rosterListingText({"a  ", "", "b"}), "a  \r\rb\r");
    EXPECT_EQ(rosterListingText({}), "");
}

}  // namespace

}  // namespace zandrel
