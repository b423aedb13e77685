// The pick table's rules on small leagues: the orders the types make, swaps
// in a chain, roster slots after swaps, keepers, and every refusal.
#include "engine/picks/pick_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zandrel {

namespace {

// Settings for teams 1..positions.size() at those draft positions.
DraftSettings settingsFor(const std::vector<int>& positions, DraftType type) {
    // Team t takes positions[t - 1]: {3, 1, 2} puts team 1 third, team 2 first and team 3 second.
    // Entry 0 of draftInfo belongs to no team.
    DraftSettings s;
    s.draftInfo.assign(positions.size() + 1, TeamDraftInfo{});
    for (std::size_t t = 1; t <= positions.size(); ++t)
        s.draftInfo[t].draftPosition = positions[t - 1];
    s.draftType = type;
    return s;
}

// The teams holding the picks of round r, in pick order and after swaps. Rounds count from 1, the
// rows from 0.
std::vector<int> round(const PickTable& table, int r) {
    return table.holders().at(static_cast<std::size_t>(r - 1));
}

// The roster slot of each pick of a round.
std::vector<int> slots(const PickTable& table, int r) {
    // Slots are listed by pick, not by team, so they have to be read beside round() for the same
    // r.
    std::vector<int> out;
    for (int i = 1; i <= table.teamCount(); ++i) out.push_back(table.at(r, i).slot);
    return out;
}

// Seven rounds are enough to tell the types apart: snake turns in every even round, while third
// round reversal runs rounds 2 and 3 both backward and alternates from there.
TEST(PickTable, TypesWalkTheDraftOrder) {
    // Draft positions 3, 1, 2: team 2 picks first, then team 3, then team 1.
    const std::vector<int> positions = {3, 1, 2};
    const std::vector<int> forward = {2, 3, 1}, backward = {1, 3, 2};
    struct Case {
        DraftType type;
        std::vector<std::vector<int>> rounds1to7;
    } cases[] = {
        {DraftType::Standard, {forward, forward, forward, forward, forward, forward, forward}},
        {DraftType::Snake, {forward, backward, forward, backward, forward, backward, forward}},
        {DraftType::ThirdRoundReversal,
         {forward, backward, backward, forward, backward, forward, backward}},
    };
    for (const Case& c : cases) {
        const PickTable table = PickTable::make(settingsFor(positions, c.type));
        ASSERT_EQ(table.rounds(), 45);
        ASSERT_EQ(table.picks().size(), 45u * 3u);
        for (int r = 1; r <= 7; ++r)
            EXPECT_EQ(round(table, r), c.rounds1to7[static_cast<std::size_t>(r - 1)])
                << draftTypeText(c.type) << ", round " << r;
        // Without swaps every pick fills the slot of its round.
        for (const TablePick& pick : table.picks()) {
            EXPECT_EQ(pick.slot, pick.round);
            EXPECT_FALSE(pick.swapped());
        }
        // The last two rounds lie beyond the seven listed above. Snake goes backward in even round
        // 44, third round reversal in odd round 45.
        EXPECT_EQ(runsBackward(c.type, 44), c.type == DraftType::Snake);
        EXPECT_EQ(runsBackward(c.type, 45), c.type == DraftType::ThirdRoundReversal);
    }
}

TEST(PickTable, PicksUntilNextCountTheOtherTeamsTurnsAsTheTableHoldsThem) {
    // Five teams; the one at draft position 1 is team 1. Its first five picks
    // and the turns of others before each next one, and a swap that gives
    // it team 3's round-1 pick for its own round-2 pick.
    struct Case {
        // The indexes count from 0 through the whole table, five to a round. In a snake, team 1 is
        // last in round 2, at 5 + 4 = 9, and first in round 3, at 10. That leaves 10 - 9 - 1 = 0
        // turns of others between them and 9 - 0 - 1 = 8 before the first of the two.
        DraftType type;
        std::vector<PickSwap> swaps;
        std::vector<int> indexes;  // team 1's first five picks in the table
        std::vector<int> until;    // the turns of others before its next pick
    } cases[] = {
        {DraftType::Standard, {}, {0, 5, 10, 15, 20}, {4, 4, 4, 4, 4}},
        {DraftType::Snake, {}, {0, 9, 10, 19, 20}, {8, 0, 8, 0, 8}},
        {DraftType::ThirdRoundReversal, {}, {0, 9, 14, 15, 24}, {8, 4, 0, 8, 0}},
        {DraftType::Standard, {{{2, 1}, {1, 3}}}, {0, 2, 10, 15, 20}, {1, 7, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        DraftSettings s = settingsFor({1, 2, 3, 4, 5}, c.type);
        s.swaps = c.swaps;
        const PickTable table = PickTable::make(s);
        int index = -1;
        for (std::size_t k = 0; k < c.indexes.size(); ++k) {
            // The search includes the index it starts from, so it must start one past the last
            // pick found; starting at that pick would return it again.
            index = table.nextPickOf(1, index + 1);
            ASSERT_EQ(index, c.indexes[k]) << draftTypeText(c.type) << ", pick " << k + 1;
            const TablePick& pick = table.picks()[static_cast<std::size_t>(index)];
            EXPECT_EQ(table.indexOf(pick), index);
            // The addresses are compared: at() has to give the element of picks() itself, not an
            // equal copy.
            EXPECT_EQ(&table.at(pick.round, pick.pick), &pick);
            EXPECT_EQ(table.picksUntilNext(index), c.until[k]) << draftTypeText(c.type);
            // placeInRound works from the type, round, draft position and team count and is not
            // told of swaps, so it agrees with the table only when there are none.
            if (c.swaps.empty()) {
                EXPECT_EQ(placeInRound(c.type, pick.round, 1, 5), pick.pick);
            }
        }
        // 225 - 5 = 220 is where round 45 begins, so this finds team 1's last pick. With no later
        // pick the answer is -1, as it is for an index before or past the table.
        const int last = table.nextPickOf(1, static_cast<int>(table.picks().size()) - 5);
        EXPECT_EQ(table.picksUntilNext(last), -1);
        EXPECT_EQ(table.picksUntilNext(-1), -1);
        EXPECT_EQ(table.picksUntilNext(static_cast<int>(table.picks().size())), -1);
    }
}

// Each swap works on the table the previous one left. The first turns round 1 into 3, 2, 3 and
// round 2 into 1, 2, 1; the second then takes pick 1 of round 2 and gives pick 2 of round 3 for
// it.
TEST(PickTable, SwapsChainAndSlotsFollowTheHeldPicks) {
    DraftSettings s = settingsFor({1, 2, 3}, DraftType::Standard);
    // Team 1 gets team 3's round-2 pick for its own round-1 pick; then the
    // pick team 1 now holds in round 2 (its own, the earlier of two) goes to
    // team 2 for team 2's round-3 pick.
    s.swaps = {{{1, 1}, {2, 3}}, {{2, 1}, {3, 2}}};
    const PickTable table = PickTable::make(s);
    EXPECT_EQ(round(table, 1), (std::vector<int>{3, 2, 3}));
    EXPECT_EQ(round(table, 2), (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(round(table, 3), (std::vector<int>{1, 1, 3}));
    // Team 3's picks in table order are two of round 1, then rounds 3, 4 ...;
    // after round 4 each team has made four and slot = round again.
    EXPECT_EQ(slots(table, 1), (std::vector<int>{1, 1, 2}));
    // A slot is the running count of its team's picks, not the round: team 2 has picked once in
    // round 1, so its two picks of round 2 fill slots 2 and 3.
    EXPECT_EQ(slots(table, 2), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(slots(table, 3), (std::vector<int>{2, 3, 3}));
    EXPECT_EQ(slots(table, 4), (std::vector<int>{4, 4, 4}));
    // originalTeam keeps the team the draft order gave the pick to, and swapped() tells that
    // another one holds it now.
    EXPECT_EQ(table.at(1, 1).originalTeam, 1);
    EXPECT_TRUE(table.at(1, 1).swapped());
    EXPECT_FALSE(table.at(1, 2).swapped());
    EXPECT_TRUE(table.at(2, 1).swapped());  // team 1's, then team 2's
    EXPECT_TRUE(table.at(2, 3).swapped());
    EXPECT_TRUE(table.at(3, 2).swapped());
    // Every team still holds 45 picks, its slots 1..45 each once.
    for (int t = 1; t <= 3; ++t) {
        // The slots are gathered in table order, so comparing them with 1, 2, 3 and so on also
        // proves that a team fills its roster from slot 1 upward.
        std::vector<int> held;
        for (const TablePick& pick : table.picks())
            if (pick.team == t) held.push_back(pick.slot);
        ASSERT_EQ(held.size(), 45u) << "team " << t;
        for (int k = 1; k <= 45; ++k) EXPECT_EQ(held[static_cast<std::size_t>(k - 1)], k);
    }
    // The next pick of a team from a place in the table.
    EXPECT_EQ(table.nextPickOf(3, 0), 0);
    // Index 1 is team 2's, so the search moves on to 2. Team 1 gave away its round 1 pick and is
    // first found at 5, the last pick of round 2. Its pick in round 45 is at 132, so a search from
    // 133 finds nothing.
    EXPECT_EQ(table.nextPickOf(3, 1), 2);
    EXPECT_EQ(table.nextPickOf(1, 0), 5);
    EXPECT_EQ(table.nextPickOf(2, 45), 46);
    EXPECT_EQ(table.nextPickOf(1, 45 * 3 - 2), -1);
}

// Keepers are placed after the swaps are made. Without them team 2 would pick first in rounds 1
// and 3 and team 1 first in round 2.
TEST(PickTable, KeepersAtSwappedPicks) {
    DraftSettings s = settingsFor({2, 1}, DraftType::Snake);
    s.swaps = {{{1, 2}, {3, 1}}};  // team 1 picks twice in round 1
    s.keepers = {{1, 50, 1}, {2, 7, 3}, {1, 60, 2}};
    const PickTable table = PickTable::make(s);
    EXPECT_EQ(round(table, 1), (std::vector<int>{1, 1}));
    EXPECT_EQ(round(table, 3), (std::vector<int>{2, 2}));
    // Team 1's round 1 means the earlier of its two picks there.
    EXPECT_EQ(table.at(1, 1).keeper, 50);
    // A keeper of 0 means that the pick keeps nobody.
    EXPECT_EQ(table.at(1, 2).keeper, 0);
    EXPECT_EQ(table.at(3, 1).keeper, 7);
    EXPECT_EQ(table.at(3, 2).keeper, 0);
    EXPECT_EQ(table.at(2, 1).team, 1);
    EXPECT_EQ(table.at(2, 1).keeper, 60);
    // Team 1 has already picked twice in round 1, so its keeper of round 2 goes to slot 3.
    EXPECT_EQ(table.at(2, 1).slot, 3);
}

// The table replaces the order that type and positions would make: a snake would give round 3 to
// teams 1, 2, but the row says 2, 1. Swaps are still applied on top of it.
TEST(PickTable, AGivenTableIsTakenAsItIs) {
    DraftSettings s = settingsFor({1, 2}, DraftType::Snake);
    s.pickTable.assign(45, {2, 1});
    s.pickTable[0] = {1, 1};
    s.pickTable[1] = {2, 2};
    s.swaps = {{{45, 2}, {1, 1}}};
    const PickTable table = PickTable::make(s);
    EXPECT_EQ(round(table, 1), (std::vector<int>{2, 1}));
    EXPECT_EQ(round(table, 2), (std::vector<int>{2, 2}));
    EXPECT_EQ(round(table, 3), (std::vector<int>{2, 1}));
    EXPECT_EQ(round(table, 45), (std::vector<int>{1, 1}));
    EXPECT_TRUE(table.at(1, 1).swapped());
    // The given row is the base for swapped(): team 1 holds this pick by the table itself, so it
    // is not a swapped one, although a snake would give it to team 2.
    EXPECT_FALSE(table.at(1, 2).swapped());
    EXPECT_EQ(table.at(2, 2).slot, 3);
}

// One refused setup: what names the case, change puts the fault into good settings and message is
// the full text expected. change is a plain function pointer, so the lambdas given for it cannot
// capture anything.
struct Refusal {
    const char* what;
    void (*change)(DraftSettings&);
    const char* message;
};

class PickTableRefusal : public ::testing::TestWithParam<Refusal> {};

// The settings are valid until change runs, so the refusal can come from that change alone. make()
// is expected to throw before any table is returned.
TEST_P(PickTableRefusal, NamesTheFault) {
    DraftSettings s = settingsFor({1, 2, 3}, DraftType::Standard);
    GetParam().change(s);
    try {
        PickTable::make(s);
        FAIL() << GetParam().what << " was taken";
    } catch (const PickTableError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// A table that would be accepted, 45 rounds with one pick for each team, for the cases below to
// spoil in a single place.
void fullTable(DraftSettings& s) { s.pickTable.assign(45, {1, 2, 3}); }

// Messages count rounds, picks, swaps and keepers from 1, while the vectors count from 0. Several
// cases put a good entry before the faulty one, so that the number in the message is shown to be
// that of the entry at fault.
INSTANTIATE_TEST_SUITE_P(
    Every, PickTableRefusal,
    ::testing::Values(
        Refusal{"positions", [](DraftSettings& s) { s.draftInfo[2].draftPosition = 1; },
                "The Draft Positions Must Number The Teams 1 To 3"},
        Refusal{"short table",
                [](DraftSettings& s) {
                    s.pickTable.assign(44, {1, 2, 3});
                },
                "The Pick Table Has 44 Rounds; The Draft Has Rounds 1 To 45"},
        Refusal{"short round",
                [](DraftSettings& s) {
                    fullTable(s);
                    s.pickTable[4] = {1, 2};
                },
                "Round 5 Of The Pick Table Lists 2 Picks; The League Has 3 Teams"},
        Refusal{"unknown team",
                [](DraftSettings& s) {
                    fullTable(s);
                    // Row 6, entry 2 is reported as round 7, pick 3.
                    s.pickTable[6][2] = 4;
                },
                "Round 7, Pick 3 Of The Pick Table Names Team 4; The League Has Teams 1 To 3"},
        Refusal{"team with 46 picks",
                [](DraftSettings& s) {
                    fullTable(s);
                    // Team 1 gains a pick at the expense of team 2, which drops to 44. The row
                    // still has three valid teams, so this shows only in the totals, and the
                    // message names team 1.
                    s.pickTable[9] = {1, 1, 3};
                },
                "Team 1 Holds 46 Picks In The Pick Table; Every Team Holds 45"},
        Refusal{"swap round",
                [](DraftSettings& s) {
                    s.swaps = {{{1, 1}, {46, 2}}};
                },
                "Swap 1 Names Round 46; The Draft Has Rounds 1 To 45"},
        Refusal{"swap team",
                [](DraftSettings& s) {
                    // Team 0 has an entry in draftInfo but is no team, so it has to be refused
                    // like one past the end.
                    s.swaps = {{{1, 1}, {2, 2}}, {{1, 0}, {2, 2}}};
                },
                "Swap 2 Names Team 0; The League Has Teams 1 To 3"},
        Refusal{"swap of a pick not held",
                [](DraftSettings& s) {
                    // Swap 1 gives team 1's pick of round 1 to team 2. Swap 2 would be fine on the
                    // untouched table but is checked against the swapped one, where team 1 has
                    // none left in that round.
                    s.swaps = {{{1, 1}, {2, 2}}, {{1, 1}, {3, 3}}};
                },
                "Swap 2 Names Round 1 Of Team 1, Which Holds No Pick In That Round"},
        Refusal{"swap with itself",
                [](DraftSettings& s) {
                    s.swaps = {{{1, 2}, {5, 2}}};
                },
                "Swap 1 Exchanges Two Picks Of Team 2 With Each Other"},
        Refusal{"keeper team",
                [](DraftSettings& s) {
                    s.keepers = {{4, 10, 1}};
                },
                "Keeper 1 Names Team 4; The League Has Teams 1 To 3"},
        Refusal{"keeper round",
                [](DraftSettings& s) {
                    s.keepers = {{1, 10, 0}};
                },
                "Keeper 1 Names Round 0; The Draft Has Rounds 1 To 45"},
        Refusal{"keeper player",
                [](DraftSettings& s) {
                    s.keepers = {{1, 0, 1}};
                },
                "Keeper 1 Names Player 0; Players Are Numbered From 1"},
        Refusal{"keeper at a pick not held",
                [](DraftSettings& s) {
                    // The swap leaves team 2 with two picks in round 4 and none in round 3, so the
                    // first keeper is accepted and the second refused.
                    s.swaps = {{{3, 2}, {4, 1}}};
                    s.keepers = {{2, 10, 4}, {2, 11, 3}};
                },
                "Keeper 2 Names Round 3 Of Team 2, Which Holds No Pick In That Round"},
        Refusal{"player kept twice",
                [](DraftSettings& s) {
                    // The rounds differ, so it is the repeated player that is refused; in the next
                    // case the players differ and the pick is the same.
                    s.keepers = {{1, 10, 1}, {1, 10, 2}};
                },
                "Keeper 2 Names Player 10 Again; A Player Is Kept Once"},
        Refusal{"pick keeping two",
                [](DraftSettings& s) {
                    s.keepers = {{3, 10, 2}, {3, 11, 2}};
                },
                "Keeper 2 Names The Pick Of Team 3 In Round 2 Again; A Pick Keeps One Player"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in a parameter name, so "swap
        // round" becomes swap_round. The what texts must stay unique and free of other
        // punctuation.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(PickTable, KeepersMustBeOnTheirTeamsTemplateRosters) {
    DraftSettings s = settingsFor({1, 2}, DraftType::Standard);
    s.keepers = {{1, 3, 1}, {2, 40, 2}};
    const PickTable table = PickTable::make(s);
    std::vector<std::pair<int, int>> asked;
    // Team 1 rosters 1..20, team 2 21..40.
    auto onRoster = [&](int team, int player) {
        // Every question is noted, so the test can tell that each keeper was asked about once, in
        // list order and with its own team.
        asked.emplace_back(team, player);
        return team == 1 ? player <= 20 : player > 20 && player <= 40;
    };
    EXPECT_NO_THROW(table.checkKeepersOnRosters(onRoster));
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 3}, {2, 40}}));
    // Player 4 is on team 1's roster but is kept by team 2. make() has no rosters to look at, so
    // this fault is found only by the separate check that follows it.
    s.keepers = {{1, 3, 1}, {2, 4, 2}};
    try {
        PickTable::make(s).checkKeepersOnRosters(onRoster);
        FAIL() << "a keeper of another team's roster was taken";
    } catch (const PickTableError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Keeper 2: Player 4 Is Not On The Roster Of Team 2 In The Template League");
    }
}

}  // namespace

}  // namespace zandrel
