/*
 * Checks four lookups on a 16-bit position code against one table: 15 known codes, then eight
 * unknown ones that must give category 0, group 0 and two empty labels.
 */
#include "league/positions.h"

#include <gtest/gtest.h>

#include <string>

namespace zandrel {

namespace {

TEST(PositionTable, GivesCategoryGroupAndLabelsOfEveryCode) {
    struct Row {
        std::int16_t code;
        int category;
        int group;
        std::string shortLabel;
        std::string rosterLabel;
    };
    // The high byte is the position number and the low byte the unit: 1297 is 0x0511, number 5
    // with unit 0x11. Neither category nor group gives the other: K and P share group 14 but have
    // categories 9 and 10, while FB and HB share category 2 but not a group.
    const Row rows[] = {
        {0, 1, 1, "QB", "QB"},
        {271, 2, 3, "FB", "FB"},
        {527, 2, 2, "HB", "HB"},
        {784, 3, 4, "TE", "TE"},
        {1040, 3, 5, "WR", "WR"},
        {1297, 4, 6, "CC", "C"},
        {1553, 5, 7, "GG", "G"},
        {1809, 5, 8, "TT", "T"},
        {2066, 6, 9, "DE", "DE"},
        {2322, 6, 10, "DT", "DT"},
        {2570, 7, 11, "LB", "LB"},
        {2835, 8, 12, "CB", "CB"},
        {3091, 8, 13, "SS", "SS"},
        {3341, 9, 14, "KK", "K"},
        {3598, 10, 14, "PP", "P"},
        // Unknown: neighbours of real codes, the position number alone, the
        // unit byte alone, and values far off.
        {1, 0, 0, "", ""},
        {0x0100, 0, 0, "", ""},
        {0x000F, 0, 0, "", ""},
        {0x0A0B, 0, 0, "", ""},
        {0x0F0F, 0, 0, "", ""},
        {-1, 0, 0, "", ""},
        {-32768, 0, 0, "", ""},
        {32767, 0, 0, "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(positionCategory(row.code), row.category);
        EXPECT_EQ(positionGroup(row.code), row.group);
        EXPECT_EQ(positionShortLabel(row.code), row.shortLabel);
        EXPECT_EQ(positionRosterLabel(row.code), row.rosterLabel);
    }
}

}  // namespace

}  // namespace zandrel
