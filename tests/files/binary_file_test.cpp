/*
 * Exercises BinaryFile and the whole-file helpers against real files in a temporary folder.
 * Positioned reads and writes, the open modes and reading to the end are checked byte for byte.
 * The refusal tests pass a failing action to expectFileError, which holds the thrown FileError to
 * the caller's path and the system's own text. Several tests also count the folder's entries,
 * since a forgotten temporary file would otherwise go unnoticed.
 */
#include "files/binary_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "files/file_error.h"
#include "support/league_builder.h"
#include "support/unprivileged_user.h"

namespace zandrel {

namespace {

class BinaryFileTest : public ::testing::Test {
  protected:
    // Expects `action` to throw FileError for `path` with the system's text
    // for `error`.
    template <typename Action>
    void expectFileError(Action action, const std::string& path, int error) {
        try {
            action();
            ADD_FAILURE() << "no error for " << path;
        } catch (const FileError& e) {
            EXPECT_EQ(e.path(), path);
            // The reason must equal the system's text exactly, while the path is only searched for
            // in what(), which may say more around it.
            EXPECT_EQ(e.reason(), std::strerror(error));
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
        }
    }

    // Hidden names count too; only the entries for the folder itself and its parent are left out.
    int entriesInDir() const {
        int count = 0;
        DIR* d = ::opendir(dir.path().c_str());
        while (dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) ++count;
        ::closedir(d);
        return count;
    }

    TempDir dir;
};

TEST_F(BinaryFileTest, ReadsAndWritesAtBytePositions) {
    std::string path = dir.file("data.bin");
    writeBytes(path, "0123456789");
    BinaryFile file(path, BinaryFile::Mode::ReadWrite);
    // The ten digits become 012abc6789. The read of 8 bytes at 8 then finds 2, and the byte
    // written at 12 leaves 10 and 11 as a gap, so the size is 12 + 1 = 13.
    file.writeAt(3, "abc", 3);
    char buffer[8] = {};
    EXPECT_EQ(file.readAt(8, buffer, sizeof buffer), 2u);  // fewer at the end
    EXPECT_EQ(std::string(buffer, 2), "89");
    EXPECT_EQ(file.readAt(50, buffer, 4), 0u);
    file.writeAt(12, "Z", 1);  // past the end: the gap reads as zeros
    EXPECT_EQ(file.size(), 13);
    file.close();
    // The length is given because the literal holds zero bytes; without it the expected string
    // would end at the gap.
    EXPECT_EQ(readWholeFile(path), std::string("012abc6789\0\0Z", 13));
}

TEST_F(BinaryFileTest, AShortReadIsAnErrorNamingTheFile) {
    std::string path = dir.file("short.bin");
    writeBytes(path, "abc");
    BinaryFile file(path, BinaryFile::Mode::Read);
    char buffer[4];
    try {
        file.readExactly(0, buffer, 4);
        ADD_FAILURE();
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), path);
        EXPECT_EQ(e.reason(), "short read");
    }
    // The failed read leaves the object usable, and a range that ends exactly at the file's end,
    // bytes 1 and 2 of 3, is not short.
    file.readExactly(1, buffer, 2);
    EXPECT_EQ(std::string(buffer, 2), "bc");
}

TEST_F(BinaryFileTest, OpenModesCreateAndTruncateOnlyWhenAskedTo) {
    std::string path = dir.file("modes.bin");
    expectFileError([&] { BinaryFile(path, BinaryFile::Mode::Read); }, path, ENOENT);
    expectFileError([&] { BinaryFile(path, BinaryFile::Mode::ReadWrite); }, path, ENOENT);
    EXPECT_FALSE(fileExists(path));

    BinaryFile(path, BinaryFile::Mode::Create).writeAt(0, "keep", 4);
    // Create keeps what the file already holds, so K written over keep gives Keep. Truncate
    // empties it first, or the last check would read newp.
    BinaryFile(path, BinaryFile::Mode::Create).writeAt(0, "K", 1);
    EXPECT_EQ(readWholeFile(path), "Keep");
    BinaryFile(path, BinaryFile::Mode::Truncate).writeAt(0, "new", 3);
    EXPECT_EQ(readWholeFile(path), "new");
}

// The size seen at open is only where reading starts: a file that grows or
// shrinks after it is read as it then is, to its real end.
TEST_F(BinaryFileTest, ReadsToTheRealEndWhateverTheSizeAtOpen) {
    struct Case {
        const char* label;
        std::string atOpen;
        std::string later;  // written over the file after it was opened
    };
    const Case cases[] = {
        {"Unchanged", "league bytes", "league bytes"},
        {"GrownByOne", "abc", "abcd"},
        {"GrownManyTimesOver", "ab", std::string(70000, 'g') + "end"},
        {"Shrunk", "a longer text", "short"},
        {"Emptied", "gone", ""},
        {"WasEmpty", "", "now some bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = dir.file("grows.bin");
        writeBytes(path, c.atOpen);
        BinaryFile file(path, BinaryFile::Mode::Read);
        EXPECT_EQ(file.sizeAtOpen(), static_cast<std::int64_t>(c.atOpen.size()));
        // In place, so the descriptor sees the same file.
        BinaryFile(path, BinaryFile::Mode::Truncate).writeAt(0, c.later.data(), c.later.size());
        EXPECT_EQ(file.readToEnd(), c.later);
        EXPECT_EQ(file.sizeAtOpen(), static_cast<std::int64_t>(c.atOpen.size()));
    }
    // The size is that of the emptied file: the last case left 14 bytes in it, yet 0 is reported.
    EXPECT_EQ(BinaryFile(dir.file("grows.bin"), BinaryFile::Mode::Truncate).sizeAtOpen(), 0);
}

TEST_F(BinaryFileTest, RefusesADirectoryInEveryMode) {
    std::string folder = dir.file("folder");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    // POSIX lets a folder be opened for reading, so in Read mode a successful open does not yet
    // prove that the path is a file.
    for (auto mode : {BinaryFile::Mode::Read, BinaryFile::Mode::ReadWrite, BinaryFile::Mode::Create,
                      BinaryFile::Mode::Truncate}) {
        expectFileError([&] { BinaryFile(folder, mode); }, folder, EISDIR);
    }
    expectFileError([&] { readWholeFile(folder); }, folder, EISDIR);
    expectFileError([&] { writeFileAtomically(folder, "x"); }, folder, EISDIR);
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_FALSE(fileExists(folder));
}

TEST_F(BinaryFileTest, RefusesToWriteAReadOnlyFile) {
    std::string path = dir.file("locked.bin");
    writeBytes(path, "original");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // The folder is open to everyone, so a rename over the file would be allowed; the EACCES from
    // writeFileAtomically must come from the bits of the file itself.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    {
        // Permission bits do not bind root, so the refusals are tried as another user, for the
        // length of this block.
        UnprivilegedUser nobody;
        expectFileError([&] { BinaryFile(path, BinaryFile::Mode::ReadWrite); }, path, EACCES);
        expectFileError([&] { BinaryFile(path, BinaryFile::Mode::Truncate); }, path, EACCES);
        expectFileError([&] { writeFileAtomically(path, "replaced"); }, path, EACCES);
        EXPECT_EQ(readWholeFile(path), "original");  // reading is still allowed
    }
    EXPECT_EQ(readWholeFile(path), "original");
    EXPECT_EQ(entriesInDir(), 1);
}

TEST_F(BinaryFileTest, RefusesToReadAnUnreadableFile) {
    std::string path = dir.file("secret.bin");
    writeBytes(path, "hidden");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    UnprivilegedUser nobody;
    expectFileError([&] { BinaryFile(path, BinaryFile::Mode::Read); }, path, EACCES);
    expectFileError([&] { readWholeFile(path); }, path, EACCES);
    EXPECT_FALSE(fileExists(dir.file("secret.bin.copy")));
    expectFileError([&] { copyFile(path, dir.file("secret.bin.copy")); }, path, EACCES);
    // A copy that cannot read its source must not leave an empty destination behind.
    EXPECT_EQ(entriesInDir(), 1);
}

TEST_F(BinaryFileTest, AtomicWritesReplaceWholeFilesAndLeaveNothingBehind) {
    std::string path = dir.file("whole.bin");
    writeFileAtomically(path, "first version, long");
    // Shorter than the first version and ending in a zero byte, so old bytes left at the end, or a
    // length taken as for a C string, would show.
    writeFileAtomically(path, std::string("second\0", 7));
    EXPECT_EQ(readWholeFile(path), std::string("second\0", 7));
    EXPECT_EQ(entriesInDir(), 1);

    std::string copy = dir.file("copy.bin");
    copyFile(path, copy);
    EXPECT_EQ(readWholeFile(copy), readWholeFile(path));

    std::string nowhere = dir.file("missing/whole.bin");
    try {
        writeFileAtomically(nowhere, "x");
        ADD_FAILURE();
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), nowhere);
        // The error names the target the caller gave, not a temporary file. Its reason is searched
        // and not compared, as it may hold more than the system's text.
        EXPECT_NE(e.reason().find(std::strerror(ENOENT)), std::string::npos) << e.reason();
    }
    expectFileError([&] { copyFile(dir.file("none"), copy); }, dir.file("none"), ENOENT);
    EXPECT_EQ(readWholeFile(copy), readWholeFile(path));
    EXPECT_EQ(entriesInDir(), 2);
}

TEST_F(BinaryFileTest, MovedFilesKeepTheirDescriptor) {
    std::string path = dir.file("moved.bin");
    writeBytes(path, "xy");
    BinaryFile first(path, BinaryFile::Mode::Read);
    BinaryFile second(std::move(first));
    // After a move the source counts as closed, so two objects never hold the same descriptor.
    EXPECT_FALSE(first.isOpen());
    EXPECT_TRUE(second.isOpen());
    EXPECT_EQ(second.size(), 2);
    BinaryFile third;
    third = std::move(second);
    EXPECT_EQ(third.path(), path);
    EXPECT_EQ(third.size(), 2);
    third.close();
    EXPECT_THROW(third.size(), FileError);
}

}  // namespace

}  // namespace zandrel
