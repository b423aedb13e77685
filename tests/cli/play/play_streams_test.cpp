// zandrel play's streams: output is held only while a whole line of input
// is already waiting, the journal's flush comes before any byte is shown,
// and what cannot be flushed is never shown.
#include "cli/play/play_streams.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>
#include <string>

namespace zandrel {

namespace {

struct Shown {
    std::ostringstream target;
    bool waiting = false;
    int flushes = 0;
    std::string seenAtFlush;  // what the target held when the journal was flushed
    ShownOutput buffer{target, [this] { return waiting; }};
    std::ostream out{&buffer};
    Shown() {
        buffer.beforeShown([this] {
            ++flushes;
            seenAtFlush = target.str();
        });
    }
};

TEST(ShownOutput, HoldsWhileALineIsWaitingAndFlushesTheJournalFirst) {
    struct Case {
        const char* what;
        bool waiting;
        std::size_t bytes;
        bool shownAtFlush;
        int flushes;
    };
    const Case cases[] = {
        {"nothing waiting: shown at the flush", false, 100, true, 1},
        {"a line waiting: held at the flush", true, 100, false, 0},
        {"a line waiting, more than the buffer: shown as it fills", true, 200000, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shown s;
        s.waiting = c.waiting;
        std::string bytes;
        for (std::size_t i = 0; i < c.bytes; ++i) bytes += static_cast<char>('a' + i % 26);
        s.out << bytes;
        s.out.flush();
        EXPECT_EQ(s.flushes, c.flushes);
        if (c.shownAtFlush)
            EXPECT_FALSE(s.target.str().empty());
        else
            EXPECT_TRUE(s.target.str().empty());
        // Every time, the journal went first: what was shown before a
        // flush is whole buffers already flushed, never the new bytes.
        EXPECT_EQ(s.seenAtFlush.size() % 65536, 0u);
        s.waiting = false;
        s.out.flush();
        EXPECT_EQ(s.target.str(), bytes);
        EXPECT_TRUE(s.out.good());
    }
}

TEST(ShownOutput, WhatTheJournalCannotFlushIsNeverShown) {
    std::ostringstream target;
    ShownOutput buffer(target, [] { return false; });
    std::ostream out(&buffer);
    out << "shown\n";
    out.flush();
    buffer.beforeShown([] { throw std::runtime_error("no disk"); });
    out << "the pick of an answer not on disk\n";
    out.flush();
    EXPECT_FALSE(out.good());
    ASSERT_TRUE(buffer.error());
    EXPECT_THROW(std::rethrow_exception(buffer.error()), std::runtime_error);
    // Not later either, whatever else is written.
    buffer.beforeShown(nullptr);
    out.clear();
    out << "more\n";
    EXPECT_FALSE(buffer.showHeld());
    EXPECT_EQ(target.str(), "shown\n");
}

TEST(LineInput, ALineIsWaitingOnlyOnceItsLineEndIsThere) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    LineInput lines(fds[0]);
    std::istream in(&lines);
    EXPECT_FALSE(lines.lineWaiting());
    ASSERT_EQ(::write(fds[1], "foll", 4), 4);
    EXPECT_FALSE(lines.lineWaiting());  // reading now would wait for the rest
    ASSERT_EQ(::write(fds[1], "ow\nbest QB\n", 11), 11);
    EXPECT_TRUE(lines.lineWaiting());
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "follow");
    EXPECT_TRUE(lines.lineWaiting());
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "best QB");
    EXPECT_FALSE(lines.lineWaiting());
    // A line longer than the buffer, then the end.
    const std::string longLine(100000, 'x');
    std::string rest = longLine + "\nlast";
    std::size_t done = 0;
    while (done < rest.size()) {
        const ssize_t n =
            ::write(fds[1], rest.data() + done, std::min<std::size_t>(rest.size() - done, 4096));
        ASSERT_GT(n, 0);
        done += static_cast<std::size_t>(n);
        if (done < longLine.size()) {
            EXPECT_FALSE(lines.lineWaiting());
        }
    }
    ::close(fds[1]);
    EXPECT_TRUE(lines.lineWaiting());
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, longLine);
    EXPECT_FALSE(lines.lineWaiting());
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(std::getline(in, line));
    ::close(fds[0]);
}

}  // namespace

}  // namespace zandrel
