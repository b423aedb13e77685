/*
 * Checks the drafting profile at two levels: the byte layout behind its accessors, and the reading
 * and writing of that record as a file. A profile is 480 bytes, and the accessors cover groups 1
 * to 14. The file tests share a fixture with a temporary directory and look at the bytes on disk
 * as well as the values read back.
 */
#include "profiles/draft_profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "files/binary_file.h"
#include "files/file_error.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

// Group g owns the 32 bytes from 32 * (g - 1), so group 14 starts at 416. Within a block the
// weight is at 0, key k at 2 * k and the youth experience at 18.
TEST(DraftProfileRecord, StoresEachFieldAsALittleEndianWordOfItsBlock) {
    DraftProfile profile;
    profile.setWeight(2, 0x0102);
    profile.setKey(1, 8, 9);
    profile.setKey(14, 1, -3);
    profile.setYouthExperience(14, 10);
    EXPECT_EQ(profile.bytes[32], 0x02);
    EXPECT_EQ(profile.bytes[33], 0x01);
    EXPECT_EQ(profile.bytes[16], 9);  // key 8 of group 1 at 2 + 2 * 7
    EXPECT_EQ(profile.bytes[416 + 2], 0xFD);
    EXPECT_EQ(profile.bytes[416 + 3], 0xFF);
    EXPECT_EQ(profile.bytes[416 + 18], 10);
    EXPECT_EQ(profile.weight(2), 0x0102);
    EXPECT_EQ(profile.key(14, 1), -3);
    EXPECT_EQ(profile.youthExperience(14), 10);
    // Two bytes each for the weight 0x0102 and the key -3, one each for 9 and 10, make six; a
    // seventh would mean a stray write.
    int nonZero = 0;
    for (auto b : profile.bytes) nonZero += b != 0;
    EXPECT_EQ(nonZero, 6);

    EXPECT_THROW(profile.weight(0), std::out_of_range);
    EXPECT_THROW(profile.setWeight(15, 1), std::out_of_range);
    EXPECT_THROW(profile.key(1, 9), std::out_of_range);
}

// Unlike the accessors, which throw, the label lookup answers 0 and 15 with an empty string.
TEST(DraftProfileRecord, GroupsHaveTheEditorsLabels) {
    const char* labels[] = {"",  "QB", "RB", "FB", "TE", "WR", "C",   "G",
                            "T", "DE", "DT", "LB", "CB", "S",  "K/P", ""};
    for (int g = 0; g <= 15; ++g) EXPECT_STREQ(profileGroupLabel(g), labels[g]) << g;
}

class ProfileFileTest : public ::testing::Test {
  protected:
    TempDir dir;
};

TEST_F(ProfileFileTest, RoundTripsAllFourHundredEightyBytes) {
    DraftProfile profile;
    // Neighbouring bytes differ by 7 modulo 256, so swapped or shifted bytes would show up in the
    // comparison.
    for (std::size_t k = 0; k < profile.bytes.size(); ++k)
        profile.bytes[k] = static_cast<std::uint8_t>(k * 7 + 1);  // unused bytes too
    std::string path = dir.file("NEW.DPR");
    writeProfile(path, profile);  // creates the file
    EXPECT_EQ(readWholeFile(path).size(), 480u);
    EXPECT_EQ(readProfile(path).bytes, profile.bytes);

    DraftProfile built = ProfileBuilder().group(1, 150, {5, 6, 9, 9, 9, 9, 9, 9}, 7).build();
    // The file now exists, so this write covers replacing a record where the first one covered
    // creating it.
    writeProfile(path, built);
    DraftProfile back = readProfile(path);
    EXPECT_EQ(back.weight(1), 150);
    EXPECT_EQ(back.key(1, 2), 6);
    EXPECT_EQ(back.youthExperience(1), 7);
    EXPECT_EQ(back.weight(2), 100);
}

TEST_F(ProfileFileTest, WritingReplacesOnlyTheFirstRecord) {
    std::string path = dir.file("TWO.DPR");
    std::string tail(480, '\0');
    // The pattern repeats only every 251 bytes, so a second record moved by a few bytes would not
    // compare equal.
    for (std::size_t k = 0; k < tail.size(); ++k) tail[k] = static_cast<char>(k % 251);
    writeBytes(path, std::string(480, 'x') + tail);
    DraftProfile profile = ProfileBuilder().build();
    writeProfile(path, profile);
    std::string after = readWholeFile(path);
    ASSERT_EQ(after.size(), 960u);
    EXPECT_EQ(after.substr(480), tail);
    EXPECT_EQ(readProfile(path).bytes, profile.bytes);
}

TEST_F(ProfileFileTest, ReadingAMissingOrShortFileFailsAndCreatesNothing) {
    std::string missing = dir.file("NONE.DPR");
    try {
        readProfile(missing);
        ADD_FAILURE();
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), missing);
        EXPECT_EQ(e.reason(), std::strerror(ENOENT));
    }
    EXPECT_FALSE(fileExists(missing));

    // Empty, nearly empty and one byte short of a record. The reason must mention the needed 480,
    // and the file must keep its length, so reading neither pads nor truncates it.
    for (std::size_t length : {0u, 1u, 479u}) {
        std::string shortFile = dir.file("SHORT.DPR");
        writeBytes(shortFile, std::string(length, 'p'));
        try {
            readProfile(shortFile);
            ADD_FAILURE() << length;
        } catch (const FileError& e) {
            EXPECT_EQ(e.path(), shortFile);
            EXPECT_NE(e.reason().find("480"), std::string::npos) << e.reason();
        }
        EXPECT_EQ(readWholeFile(shortFile).size(), length);
    }
}

// The system's own reason has to reach the caller along with the path. A missing parent directory
// is an error too; it is not created.
TEST_F(ProfileFileTest, WritingWhereADirectoryStandsFails) {
    std::string folder = dir.file("FOLDER.DPR");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    try {
        writeProfile(folder, DraftProfile{});
        ADD_FAILURE();
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), folder);
        EXPECT_EQ(e.reason(), std::strerror(EISDIR));
    }
    EXPECT_THROW(writeProfile(dir.file("no/such/dir.DPR"), DraftProfile{}), FileError);
}

}  // namespace

}  // namespace zandrel
