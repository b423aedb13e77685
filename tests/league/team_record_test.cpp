/*
 * Checks how a team record's raw bytes turn into a name and 45 roster slots, and how a slot value
 * turns into a player number. The records are built in memory, so no league file is involved.
 */
#include "league/team_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace zandrel {

namespace {

// Copies 17 bytes whatever the string's length, so a shorter argument would be read past its end;
// the test asserts the length first.
TeamRecord withNameField(const std::string& field17) {
    TeamRecord record;
    std::memcpy(record.bytes.data() + TeamLayout::kNameOffset, field17.data(), 17);
    return record;
}

TEST(TeamName, FollowsTheNameRule) {
    struct Case {
        std::string field;  // exactly 17 bytes
        std::string expected;
    };
    // The name ends at the first NUL or after 16 bytes, and only then loses its trailing blanks;
    // leading blanks stay. Fields with a NUL inside give their length, or the literal would stop
    // there.
    const Case cases[] = {
        {std::string("Harbor Owls") + std::string(6, '\0'), "Harbor Owls"},
        {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP"},  // no NUL: the 17th byte is dropped
        {std::string("\0Harbor Owls     ", 17), ""},
        {std::string("Owls      \0xxxxxx", 17), "Owls"},
        {std::string("  Owls\0          ", 17), "  Owls"},
        {"Owls            Q", "Owls"},  // blanks before the dropped 17th byte
        {std::string(17, ' '), ""},
        {std::string("A\0B\0CCCCCCCCCCCCC", 17), "A"},
        {std::string("Caf\x82 \xff\0\0\0\0\0\0\0\0\0\0", 17), "Caf\x82 \xff"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.field.size(), 17u);
        EXPECT_EQ(withNameField(c.field).name(), c.expected) << c.field;
    }
}

// Slot c starts at byte 155 + 2 * (c - 1), so slot 45 is at 243, and -2 is stored as FE FF. Slots
// count from 1, and both 0 and 46 are out of range.
TEST(RosterSlots, AreLittleEndianWordsFromOffset155) {
    TeamRecord record;
    record.setSlot(1, 0x1234);
    record.setSlot(45, -2);
    EXPECT_EQ(record.bytes[155], 0x34);
    EXPECT_EQ(record.bytes[156], 0x12);
    EXPECT_EQ(record.bytes[243], 0xFE);
    EXPECT_EQ(record.bytes[244], 0xFF);
    EXPECT_EQ(record.slot(1), 0x1234);
    EXPECT_EQ(record.slot(45), -2);
    for (int c = 2; c <= 44; ++c) EXPECT_EQ(record.slot(c), 0);
    // Nothing else in the record was touched.
    for (std::size_t k = 0; k < record.bytes.size(); ++k) {
        if (k != 155 && k != 156 && k != 243 && k != 244) {
            EXPECT_EQ(record.bytes[k], 0) << k;
        }
    }

    EXPECT_THROW(record.slot(0), std::out_of_range);
    EXPECT_THROW(record.setSlot(46, 1), std::out_of_range);
}

// The player number is the value less 99, so 1359 names player 1260. A result of 0 means nobody,
// and negative values give 0 too.
TEST(RosterSlots, OnlyValuesAbove99NameAPlayer) {
    const std::pair<std::int16_t, int> cases[] = {
        {0, 0},   {1, 0},   {99, 0},      {-1, 0},        {-32768, 0},
        {100, 1}, {101, 2}, {1359, 1260}, {32767, 32668},
    };
    for (auto [value, player] : cases) EXPECT_EQ(playerOfSlot(value), player) << value;
}

}  // namespace

}  // namespace zandrel
