// The table, swap and keep lines that the journal and NAME.PKT share: what is
// written reads back as it was, and a line that cannot be one is refused with
// the first fault met reading it, leaving the settings as they were.
#include "engine/picks/pick_lines.h"

#include <gtest/gtest.h>

namespace zandrel {

namespace {

// draftInfo is indexed by team number and entry 0 stands unused, so three teams take four entries.
DraftSettings threeTeams() {
    DraftSettings s;
    s.draftInfo.assign(4, TeamDraftInfo{});
    return s;
}

// The reader checks the form of a line, not its sense: team 999999 in a league of three and keeper
// player 0 both come back unchanged here, though PickTable::make refuses a player 0.
TEST(PickLines, WhatIsWrittenReadsBack) {
    DraftSettings s = threeTeams();
    s.pickTable = {{3, 1, 2}, {2, 2, 999999}, {1, 2, 3}};
    s.swaps = {{{1, 2}, {3, 1}}, {{45, 3}, {44, 2}}};
    s.keepers = {{1, 17, 3}, {3, 0, 45}};
    const std::string text = pickLinesText(s, "\r\n");
    // The first line is 13 characters and its line end 2, so 18 characters reach into the word
    // that starts the second line.
    EXPECT_EQ(text.substr(0, 18), "table 1 3 1 2\r\ntab");
    EXPECT_NE(text.find("\r\nswap 45 3 44 2\r\nkeep 1 17 3\r\n"), std::string::npos);

    DraftSettings back = threeTeams();
    back.seed = 7;
    std::size_t lines = 0;
    // A line is taken only up to a line end that is found, so text left after the last one would
    // go uncounted; the count of 7 below (3 table, 2 swap, 2 keep) thus also shows that the last
    // line is terminated.
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
         start = end + 2, ++lines) {
        const std::vector<std::string> words = lineWords(text.substr(start, end - start));
        ASSERT_TRUE(isPickLineKey(words.at(0)));
        // Table rows are appended to back, so the lines have to be fed in the order written; a row
        // whose round is not the next one is refused.
        const PickLineFault fault = readPickLine(words, 3, back);
        EXPECT_FALSE(fault) << text.substr(start, end - start);
    }
    EXPECT_EQ(lines, 7u);
    EXPECT_EQ(back.pickTable, s.pickTable);
    EXPECT_EQ(back.swaps, s.swaps);
    EXPECT_EQ(back.keepers, s.keepers);
    // The seed has no line of its own here and must survive the reading.
    EXPECT_EQ(back.seed, 7u);
    EXPECT_EQ(pickLinesText(back, "\n"), pickLinesText(s, "\n"));
    EXPECT_EQ(swapLine({{2, 5}, {7, 1}}), "swap 2 5 7 1");
    EXPECT_EQ(keeperLine({4, 120, 9}), "keep 4 120 9");
    EXPECT_EQ(tableLine(12, {2, 1}), "table 12 2 1");
}

TEST(PickLines, ALineThatCannotBeOneIsRefusedAndChangesNothing) {
    using Kind = PickLineFault::Kind;
    // word is the offending word, or empty when no single word is to blame. allNumbers tells
    // whether everything after the key is a whole number, whatever the fault: "swap 1 2 3 4 x" is
    // too long at x and also not all numbers, while a bare "swap" counts as all numbers.
    const struct {
        std::string line;
        Kind kind;
        std::string word;
        bool allNumbers;
    } cases[] = {
        {"swap 1 2 3", Kind::TooShort, "", true},
        {"swap", Kind::TooShort, "", true},
        {"swap 1 2 3 4 5", Kind::TooLong, "5", true},
        {"swap 1 2 3 4 x", Kind::TooLong, "x", false},
        {"swap 1 2 x 4", Kind::NotANumber, "x", false},
        {"swap 1 -2 3 4", Kind::NotANumber, "-2", false},
        {"swap 1 2 3 1234567", Kind::NotANumber, "1234567", false},
        {"keep 1 2", Kind::TooShort, "", true},
        {"keep 1 2 x y", Kind::NotANumber, "x", false},
        {"keep 1 2 3\t4", Kind::TooLong, "4", true},
        {"table 2 1 2 3", Kind::RoundOutOfOrder, "", true},
        {"table 2 x", Kind::RoundOutOfOrder, "", false},
        {"table x 1 2 3", Kind::NotANumber, "x", false},
        {"table 1 1 2", Kind::TooShort, "", true},
        {"table 1 1 2 3 4", Kind::TooLong, "4", true},
        {"table", Kind::TooShort, "", true},
    };
    for (const auto& c : cases) {
        DraftSettings s = threeTeams();
        // One swap is there beforehand, so both a lost entry and a half-read one that was added
        // would change the size.
        s.swaps = {{{1, 1}, {2, 2}}};
        const PickLineFault fault = readPickLine(lineWords(c.line), 3, s);
        EXPECT_EQ(fault.kind, c.kind) << c.line;
        EXPECT_EQ(fault.word, c.word) << c.line;
        EXPECT_EQ(fault.allNumbers, c.allNumbers) << c.line;
        EXPECT_TRUE(s.pickTable.empty()) << c.line;
        EXPECT_EQ(s.swaps.size(), 1u) << c.line;
        EXPECT_TRUE(s.keepers.empty()) << c.line;
    }
}

TEST(PickLines, WordsAndNumbers) {
    // A carriage return counts as a blank, so a line cut at the newline leaves none of it on its
    // last word.
    EXPECT_EQ(lineWords("  swap\t1  2\r"), (std::vector<std::string>{"swap", "1", "2"}));
    EXPECT_TRUE(lineWords(" \t\r").empty());
    // The limit is six digits, leading zeros included: "000045" is read as 45, while "1000000" has
    // seven and is refused. Signs are refused too.
    const struct {
        std::string word;
        bool whole;
        int value;
    } cases[] = {
        {"0", true, 0},   {"000045", true, 45}, {"999999", true, 999999}, {"1000000", false, 0},
        {"4x", false, 0}, {"+4", false, 0},     {"", false, 0},
    };
    for (const auto& c : cases) {
        int value = -1;
        EXPECT_EQ(wholeNumberOf(c.word, value), c.whole) << c.word;
        if (c.whole) {
            EXPECT_EQ(value, c.value) << c.word;
        }
    }
    for (const char* key : {"table", "swap", "keep"}) EXPECT_TRUE(isPickLineKey(key));
    // The key must match whole and in lower case: "keeper" is not accepted for beginning with
    // "keep".
    for (const char* key : {"type", "start", "keeper", "Table"}) EXPECT_FALSE(isPickLineKey(key));
}

}  // namespace

}  // namespace zandrel
