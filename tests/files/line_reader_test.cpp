// A journal is read a line at a time within a bound on each line, and a
// torn last line is cut off before the next line is appended.
#include "files/line_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "files/append_file.h"
#include "files/binary_file.h"
#include "files/file_error.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

namespace fs = std::filesystem;

// Stops when next returns false, which happens at a torn last line as well as at a plain end, so a
// caller tells them apart through tornBytes. A line longer than most throws FileError out of this
// helper.
std::vector<std::string> allLines(LineReader& reader, std::size_t most = 64) {
    std::vector<std::string> lines;
    std::string line;
    while (reader.next(line, most)) lines.push_back(line);
    return lines;
}

TEST(LineReader, GivesWholeLinesAndTellsATornLastOneApart) {
    TempDir dir;
    const std::string path = dir.file("J");
    // Lines across the reader's chunks, an empty one, and a torn end.
    const std::string big(70000, 'x');
    writeBytes(path, "one\n\n" + big + "\nlast\ntorn");
    LineReader reader(path);
    EXPECT_EQ(allLines(reader, 80000), (std::vector<std::string>{"one", "", big, "last"}));
    EXPECT_EQ(reader.tornBytes(), 4u);
    // That is 70011: 5 for "one" and the empty line with their newlines, 70001 for the big line
    // and 5 for "last". The 4 bytes of "torn" are not counted.
    EXPECT_EQ(reader.bytesRead(), static_cast<std::int64_t>(5 + big.size() + 1 + 5));
}

TEST(LineReader, RefusesALongLineASymlinkAndWhatIsNoFile) {
    TempDir dir;
    // The second line is 65 bytes before its newline, one over the bound of 64.
    writeBytes(dir.file("LONG"), "short\n" + std::string(65, 'y') + "\n");
    LineReader reader(dir.file("LONG"));
    std::string line;
    EXPECT_TRUE(reader.next(line, 64));
    EXPECT_THROW(reader.next(line, 64), FileError);

    writeBytes(dir.file("TARGET"), "line\n");
    // The link leads to a good file beside it, so being a link is the only reason left to refuse
    // it.
    fs::create_symlink("TARGET", dir.file("LINK"));
    ASSERT_EQ(::mkfifo(dir.file("FIFO").c_str(), 0600), 0);
    fs::create_directory(dir.file("DIR"));
    for (const char* name : {"LINK", "FIFO", "DIR", "MISSING"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(LineReader{dir.file(name)}, FileError);
    }
}

TEST(AppendFile, ATornLastLineIsCutOffAndTheCutIsOnDiskBeforeTheNextRecord) {
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    };
    // The cases differ in how much follows the last newline: 4 bytes, none, 5000, or a file with
    // no newline, which is cut to nothing before the append.
    const Case cases[] = {
        {"a torn line", "header\nanswer 1 1 0 0\nansw", "header\nanswer 1 1 0 0\nundo\n"},
        {"whole lines", "header\nanswer 1 1 0 0\n", "header\nanswer 1 1 0 0\nundo\n"},
        {"a torn line longer than a block", "header\n" + std::string(5000, 'z'), "header\nundo\n"},
        {"nothing whole at all", "head", "undo\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("J");
        writeBytes(path, c.before);
        AppendFile file;
        file.open(path);
        file.append("undo\n");
        file.close();
        EXPECT_EQ(readWholeFile(path), c.after);
    }
}

}  // namespace

}  // namespace zandrel
