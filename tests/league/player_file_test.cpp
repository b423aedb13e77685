/*
 * Checks how the raw bytes of a player record become ratings, names and list texts, and how a file
 * of such records is found, opened and read. The record tests fill bytes in memory and call the
 * accessors on them directly. The file tests write small files into a temporary folder, open them
 * through PlayerFile and read the records back by number. Numbers start at 1, and failures to open
 * or read come out as FileError carrying the path.
 */
#include "league/player_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "league/league_siblings.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

// Copies at most 13 bytes of each name to its offset and adds no terminator, so a name of 13
// characters fills its field with no NUL in it.
PlayerRecord recordWithNames(const std::string& first13, const std::string& last13) {
    PlayerRecord record;
    std::memcpy(record.bytes.data() + PlayerLayout::kFirstNameOffset, first13.data(),
                std::min<std::size_t>(first13.size(), 13));
    std::memcpy(record.bytes.data() + PlayerLayout::kLastNameOffset, last13.data(),
                std::min<std::size_t>(last13.size(), 13));
    return record;
}

TEST(PlayerRecordFields, ReadRatingsYearsAndPositionFromTheirOffsets) {
    PlayerRecord record;
    // Each byte holds its own index plus 200, so a value that is read names the offset it came
    // from. With 51 bytes the largest is 250, so nothing wraps and no two bytes are equal.
    for (std::size_t k = 0; k < record.bytes.size(); ++k)
        record.bytes[k] = static_cast<std::uint8_t>(k + 200);
    // Attributes count from 1: potential(1) is byte 6 and reads 206, actual(1) is byte 14 and
    // reads 214. The years follow in byte 22.
    for (int a = 1; a <= 8; ++a) {
        EXPECT_EQ(record.potential(a), 200 + 6 + a - 1) << a;
        EXPECT_EQ(record.actual(a), 200 + 14 + a - 1) << a;
    }
    EXPECT_EQ(record.years(), 222);
    // The code is 16 bits wide: 14 * 256 + 14 = 3598. Equal bytes cannot show which one is the
    // high one; the next value does.
    record.bytes[23] = 0x0E;
    record.bytes[24] = 0x0E;
    EXPECT_EQ(record.positionCode(), 3598);
    // Byte 24 is the high byte, so the result is 0xFF0E, which is -242 as a signed number.
    record.bytes[24] = 0xFF;
    EXPECT_EQ(record.positionCode(), static_cast<std::int16_t>(0xFF0E));
    // Attribute numbers run from 1 to 8, and one step outside either end throws instead of reading
    // a neighbouring byte.
    EXPECT_THROW(record.actual(0), std::out_of_range);
    EXPECT_THROW(record.potential(9), std::out_of_range);
}

TEST(PlayerRecordFields, AttributeCodesHaveTheirTwoLetterTexts) {
    // The index is the code. Code 9 has a text of its own, while 0, 10 and negative codes give an
    // empty string, not a null pointer.
    const char* expected[] = {"", "AC", "AG", "DI", "EN", "HA", "IN", "SP", "ST", "--", ""};
    for (int code = 0; code <= 10; ++code) EXPECT_STREQ(attributeCodeText(code), expected[code]);
    EXPECT_STREQ(attributeCodeText(-1), "");
}

TEST(PlayerNames, TakeTheBytesBeforeTheFirstNul) {
    struct Case {
        std::string first;  // 13 bytes
        std::string last;   // 13 bytes
        std::string firstValue, lastValue, fullName, surname;
        char initial;
    };
    using namespace std::string_literals;
    // The s suffix keeps the NULs inside the literals; a plain char literal turned into a string
    // would stop at the first one.
    const Case cases[] = {
        {"Joe\0\0\0\0\0\0\0\0\0\0"s, "Smith\0\0\0\0\0\0\0\0"s, "Joe", "Smith", "Joe Smith",
         "Smith       ", 'J'},
        // 13 characters and no NUL: used whole, cut to 12 for the list.
        {"Maximilianoss"s, "Abernathy-Cox"s, "Maximilianoss", "Abernathy-Cox",
         "Maximilianoss Abernathy-Cox", "Abernathy-Co", 'M'},
        // Leading NUL: empty value, and the initial is that NUL.
        {"\0Ghost\0\0\0\0\0\0\0"s, "\0Name\0\0\0\0\0\0\0\0"s, "", "", " ", "            ", '\0'},
        // Blanks before the NUL are part of the value, not of the joined forms.
        {"Al   \0zzzzzzz"s, "Lee      \0zzz"s, "Al   ", "Lee      ", "Al Lee", "Lee         ", 'A'},
        {"Bo           "s, "Ray          "s, "Bo           ", "Ray          ", "Bo Ray",
         "Ray         ", 'B'},
    };
    for (const auto& c : cases) {
        // A miscounted literal would leave part of a field unset and test something else, so the
        // case is checked before it is used.
        ASSERT_EQ(c.first.size(), 13u);
        ASSERT_EQ(c.last.size(), 13u);
        PlayerRecord record = recordWithNames(c.first, c.last);
        SCOPED_TRACE(c.fullName);
        EXPECT_EQ(record.firstName(), c.firstValue);
        EXPECT_EQ(record.lastName(), c.lastValue);
        // Each part loses its trailing blanks and one blank joins them, so two empty names give a
        // single blank.
        EXPECT_EQ(playerFullName(record), c.fullName);
        EXPECT_EQ(listSurname(record), c.surname);
        EXPECT_EQ(listInitial(record), c.initial);
    }
}

class PlayerFileTest : public ::testing::Test {
  protected:
    TempDir dir;
};

TEST_F(PlayerFileTest, ReadsRecordNAtItsPosition) {
    LeagueBuilder builder;
    builder.addPlayer("Ann", "Arbor", 0x0000, {1, 2, 3, 4, 5, 6, 7, 8}, {9, 9, 9, 9, 9, 9, 9, 9},
                      3);
    // These numbers differ from the first player's, so a read from the wrong record shows in the
    // checks below.
    builder.addPlayer("Ben", "Bolt", 0x0E0E, {11, 12, 13, 14, 15, 16, 17, 18},
                      {21, 22, 23, 24, 25, 26, 27, 28}, 15);
    builder.addPlayerBytes(std::string(50, 'z'));  // a torn last record
    builder.writeTo(dir);

    PlayerFile players;
    players.open(dir.file("TEST.PYR"));
    // The file has 51 + 51 + 50 = 152 bytes. Only whole records count, which makes 2, and number 3
    // does not exist.
    EXPECT_EQ(players.recordCount(), 2);
    EXPECT_TRUE(players.hasRecord(2));
    EXPECT_FALSE(players.hasRecord(3));
    PlayerRecord record;
    players.readPlayer(2, record);
    EXPECT_EQ(playerFullName(record), "Ben Bolt");
    EXPECT_EQ(record.positionCode(), 0x0E0E);
    EXPECT_EQ(record.actual(8), 18);
    EXPECT_EQ(record.potential(1), 21);
    EXPECT_EQ(record.years(), 15);
    // Going back from record 2 to record 1 shows that the position follows from the number, not
    // from the previous read.
    players.readPlayer(1, record);
    EXPECT_EQ(record.lastName(), "Arbor");

    // Below the first record, the torn one, and far past the end: each must throw and name the
    // file.
    for (int n : {0, -1, 3, 1000}) {
        try {
            players.readPlayer(n, record);
            ADD_FAILURE() << "read record " << n;
        } catch (const FileError& error) {
            EXPECT_EQ(error.path(), dir.file("TEST.PYR"));
        }
    }
}

TEST_F(PlayerFileTest, OpeningAMissingFileOrADirectoryFails) {
    PlayerFile players;
    try {
        players.open(dir.file("NONE.PYR"));
        ADD_FAILURE();
    } catch (const FileError& error) {
        EXPECT_EQ(error.path(), dir.file("NONE.PYR"));
        EXPECT_EQ(error.reason(), std::strerror(ENOENT));
    }
    try {
        // Linux lets a folder be opened for reading and fails only the read, so open() itself has
        // to notice the folder to report EISDIR here.
        players.open(dir.path());
        ADD_FAILURE();
    } catch (const FileError& error) {
        EXPECT_EQ(error.reason(), std::strerror(EISDIR));
    }
    EXPECT_FALSE(players.isOpen());
}

TEST_F(PlayerFileTest, PathReplacesTheLastFourCharactersAndFindsALowerCaseCompanion) {
    // The folder's name has a dot too, so a path cut at the wrong dot would lose part of the
    // folder.
    std::string dotted = dir.file("season.1990");
    ASSERT_EQ(::mkdir(dotted.c_str(), 0755), 0);
    // Nothing there yet: the expected name comes back so errors can name it.
    EXPECT_EQ(playerFilePathFor(dotted + "/NFL.LGE"), dotted + "/NFL.PYR");
    EXPECT_EQ(playerFilePathFor(dotted + "/NFL.lge"), dotted + "/NFL.PYR");

    writeBytes(dotted + "/NFL.pyr", "");
    EXPECT_EQ(playerFilePathFor(dotted + "/NFL.LGE"), dotted + "/NFL.pyr");
    // Only the extension's case may differ.
    EXPECT_EQ(playerFilePathFor(dotted + "/nfl.LGE"), dotted + "/nfl.PYR");
    // Both spellings now exist side by side, which needs a file system that tells case apart. The
    // upper-case name wins.
    writeBytes(dotted + "/NFL.PYR", "");
    EXPECT_EQ(playerFilePathFor(dotted + "/NFL.LGE"), dotted + "/NFL.PYR");
}

// The player file of a league is opened where playerFilePathFor finds it,
// and when there is none the error names the file looked for.
TEST_F(PlayerFileTest, OpensThePlayerFileOfALeagueWherePathForFindsIt) {
    struct Case {
        const char* label;
        std::vector<std::string> files;    // player files in the folder, one record each
        std::vector<std::string> folders;  // folders in the folder
        std::string opened;                // "" when none can be
    };
    // A folder called NFL.PYR does not count as the player file: the search goes on to NFL.Pyr,
    // and with no such file the error still names NFL.PYR.
    const Case cases[] = {
        {"UpperCase", {"NFL.PYR"}, {}, "NFL.PYR"},
        {"LowerCaseCompanion", {"NFL.pyr"}, {}, "NFL.pyr"},
        {"BothTakesTheExpected", {"NFL.pyr", "NFL.PYR"}, {}, "NFL.PYR"},
        {"FolderInTheWay", {"NFL.Pyr"}, {"NFL.PYR"}, "NFL.Pyr"},
        {"None", {}, {}, ""},
        {"OnlyAFolder", {}, {"NFL.PYR"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new folder for each case, so that a file left by an earlier case cannot be the one
        // found.
        TempDir folder;
        // 51 bytes are exactly one record, which the count at the end of the loop relies on.
        for (const std::string& name : c.files) writeBytes(folder.file(name), std::string(51, 'p'));
        for (const std::string& name : c.folders)
            ASSERT_EQ(::mkdir(folder.file(name).c_str(), 0755), 0);
        const std::string league = folder.file("NFL.LGE");
        PlayerFile players;
        if (c.opened.empty()) {
            try {
                players.openForLeague(league);
                ADD_FAILURE() << "opened " << players.path();
            } catch (const FileError& error) {
                EXPECT_EQ(error.path(), folder.file("NFL.PYR"));
            }
            EXPECT_FALSE(players.isOpen());
            continue;
        }
        players.openForLeague(league);
        EXPECT_EQ(players.path(), folder.file(c.opened));
        EXPECT_EQ(players.path(), playerFilePathFor(league));
        EXPECT_EQ(players.recordCount(), 1);
    }
}

}  // namespace

}  // namespace zandrel
