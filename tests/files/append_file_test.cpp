// A journal's records appended now and flushed later: readable at once, on
// disk at the next flush or append or at the close, and a failed flush
// refuses everything after it.
#include "files/append_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "files/binary_file.h"
#include "files/file_error.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

// The real calls, the flushes counted, and made to fail on request.
class CountedFlushes : public FileOps {
  public:
    int fsync(int fd) override {
        ++flushes;
        if (failNext) {
            failNext = false;
            errno = EIO;
            return -1;
        }
        return FileOps::fsync(fd);
    }
    int flushes = 0;
    bool failNext = false;
};

TEST(AppendFile, RecordsAppendedUnflushedShareTheNextFlush) {
    struct Case {
        const char* what;
        void (*calls)(AppendFile&);
        int flushes;
    };
    const Case cases[] = {
        {"each appended and flushed",
         [](AppendFile& f) {
             f.append("a\n");
             f.append("b\n");
             f.append("c\n");
         },
         3},
        {"two unflushed, then one appended",
         [](AppendFile& f) {
             f.appendUnflushed("a\n");
             f.appendUnflushed("b\n");
             f.append("c\n");
         },
         1},
        {"three unflushed, one flush, a flush with nothing to do",
         [](AppendFile& f) {
             f.appendUnflushed("a\n");
             f.appendUnflushed("b\n");
             f.appendUnflushed("c\n");
             f.flush();
             f.flush();
         },
         1},
        {"unflushed up to the close",
         [](AppendFile& f) {
             f.appendUnflushed("a\n");
             f.append("b\n");
             f.appendUnflushed("c\n");
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.file("J");
        writeBytes(path, "header\n");
        CountedFlushes ops;
        AppendFile file;
        file.open(path, ops);
        c.calls(file);
        // Readers see every record at once, flushed or not.
        EXPECT_EQ(readWholeFile(path), "header\na\nb\nc\n");
        const bool unflushed = file.unflushed();
        file.close();
        EXPECT_EQ(ops.flushes, c.flushes + (unflushed ? 1 : 0));
        EXPECT_EQ(readWholeFile(path), "header\na\nb\nc\n");
    }
}

TEST(AppendFile, AFailedFlushRefusesEveryCallAfterIt) {
    TempDir dir;
    const std::string path = dir.file("J");
    writeBytes(path, "header\n");
    CountedFlushes ops;
    AppendFile file;
    file.open(path, ops);
    file.appendUnflushed("answer 1 1 0 0\n");
    ops.failNext = true;
    EXPECT_THROW(file.flush(), FileError);
    // The system may have dropped the record: no later flush may say that
    // it is on disk, and nothing is appended after it.
    EXPECT_THROW(file.flush(), FileError);
    EXPECT_THROW(file.append("undo\n"), FileError);
    EXPECT_THROW(file.appendUnflushed("undo\n"), FileError);
    EXPECT_THROW(file.close(), FileError);
    EXPECT_EQ(ops.flushes, 1);
    EXPECT_EQ(readWholeFile(path), "header\nanswer 1 1 0 0\n");
}

}  // namespace

}  // namespace zandrel
