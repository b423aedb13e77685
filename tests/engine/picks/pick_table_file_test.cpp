// NAME.PKT: what the Pick Table window leaves for a league's next draft,
// read back as written, and a garbled file refused naming its line.
#include "engine/picks/pick_table_file.h"

#include <gtest/gtest.h>

#include "league/league_siblings.h"

namespace zandrel {

namespace {

// Two round trips into the same settings: first swaps and keepers without a table, then a full
// table. The second read therefore has to replace the draft type left by the first.
TEST(PickTableFile, ReadsBackWhatItWrote) {
    DraftSettings s;
    s.draftInfo.assign(3, TeamDraftInfo{});
    s.draftType = DraftType::ThirdRoundReversal;
    s.swaps = {{{1, 2}, {3, 1}}, {{45, 1}, {44, 2}}};
    s.keepers = {{1, 17, 3}, {2, 4, 45}};
    DraftSettings back;
    back.draftInfo = s.draftInfo;
    back.seed = 9;
    readPickTableFileText(pickTableFileText(s), 2, back);
    EXPECT_EQ(back.draftType, DraftType::ThirdRoundReversal);
    EXPECT_TRUE(back.pickTable.empty());
    EXPECT_EQ(back.swaps, s.swaps);
    EXPECT_EQ(back.keepers, s.keepers);
    EXPECT_EQ(back.seed, 9u);  // nothing else is touched

    s.draftType = DraftType::Snake;
    s.pickTable.assign(45, {2, 1});
    // Index 3 is round 4 and index 4 is round 5. These rows differ from the others, so a row
    // stored under the wrong round would show, and together they still leave each team 45 picks.
    s.pickTable[3] = {1, 1};
    s.pickTable[4] = {2, 2};
    readPickTableFileText(pickTableFileText(s), 2, back);
    EXPECT_EQ(back.draftType, DraftType::Snake);
    EXPECT_EQ(back.pickTable, s.pickTable);
    // The first 37 characters are the header line (17 with its line end), the type line (12) and
    // the start of the first table row (8).
    EXPECT_EQ(pickTableFileText(s).substr(0, 37), "zandrel-picks 1\r\ntype snake\r\ntable 1 ");
    EXPECT_EQ(pickTableFilePathFor("/a/B.LGE"), "/a/B.PKT");
}

TEST(PickTableFile, AGarbledFileIsRefusedNamingItsLineAndChangesNothing) {
    const std::string head = "zandrel-picks 1\ntype standard\n";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "Line 1 : Not A Pick Table File Of This Program"},
        {"zandrel-picks 2\n", "Line 1 : Not A Pick Table File Of This Program"},
        {"hello\n", "Line 1 : Not A Pick Table File Of This Program"},
        {head + "type zigzag\n", "Line 3 : An Unknown Draft Type"},
        {head + "swap 1 2 3\n", "Line 3 : A Swap Is Two Rounds And Teams"},
        {head + "\nswap 1 2 x 4\n", "Line 4 : Not Whole Numbers"},
        {head + "keep 1 2\n", "Line 3 : A Keeper Is A Team, A Player And A Round"},
        {head + "table 2 1 2\n",
         "Line 3 : A Table Line Is Its Round And One Team For Each Pick, Rounds In Order"},
        {head + "table 1 1 2 3\n",
         "Line 3 : A Table Line Is Its Round And One Team For Each Pick, Rounds In Order"},
        {head + "order 1 2\n", "Line 3 : An Unknown Line: order"},
    };
    // The league has two teams, so "table 1 1 2 3" holds one team too many, and "table 2 1 2"
    // fails for starting at round 2. Both faults share one message.
    for (const auto& c : cases) {
        DraftSettings s;
        s.swaps = {{{1, 1}, {2, 2}}};
        try {
            readPickTableFileText(c.text, 2, s);
            FAIL() << c.text;
        } catch (const PickTableFileError& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.text;
        }
        // The swap set before the read must still be the only one after the refusal.
        EXPECT_EQ(s.swaps.size(), 1u);
    }
}

}  // namespace

}  // namespace zandrel
