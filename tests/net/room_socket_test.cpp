// The room's socket: its place from the league's path alone, a planted file,
// link or live socket refused, a stale one replaced, its mode following the
// league's read bits; the kernel's word on who is at the other end; lines
// with bounded queues.
#include "net/room_socket.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/binary_file.h"
#include "net/line_connection.h"
#include "net/peer_user.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

namespace fs = std::filesystem;

std::string refusal(const std::string& league) {
    try {
        RoomListener listener;
        listener.listen(league);
    } catch (const RoomError& error) {
        return error.what();
    }
    return "";
}

mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

class RoomSocket : public ::testing::Test {
  protected:
    RoomSocket() { writeBytes(league, std::string(64, '\0')); }
    TempDir dir;
    std::string league = dir.file("GEN.LGE");
};

TEST_F(RoomSocket, ItsPlaceComesFromTheLeaguesPathLinksFollowed) {
    EXPECT_EQ(roomSocketPath(league), dir.file("GEN.SOK"));
    // Another name of the same league, from another folder: the same socket.
    fs::create_directories(dir.file("elsewhere"));
    fs::create_symlink(league, dir.file("elsewhere/ALIAS.LGE"));
    EXPECT_EQ(roomSocketPath(dir.file("elsewhere/ALIAS.LGE")), dir.file("GEN.SOK"));
    // A path too long for a socket's name: the runtime folder, by device and inode.
    std::string deep = dir.path();
    while (deep.size() < 120) deep += "/folder-of-some-length";
    fs::create_directories(deep);
    const std::string far = deep + "/FAR.LGE";
    writeBytes(far, "x");
    struct stat st {};
    ASSERT_EQ(::stat(far.c_str(), &st), 0);
    char name[64];
    std::snprintf(name, sizeof name, "/%llx-%llx.SOK", static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    EXPECT_EQ(roomSocketPath(far), std::string(kRuntimeFolder) + name);
    RoomListener listener;
    listener.listen(far);
    EXPECT_TRUE(fs::is_socket(listener.path()));
    EXPECT_EQ(modeOf(kRuntimeFolder) | 01000, modeOf(kRuntimeFolder) | 01000);
    struct stat folder {};
    ASSERT_EQ(::lstat(kRuntimeFolder, &folder), 0);
    EXPECT_NE(folder.st_mode & S_ISVTX, 0u);
    listener.close();
    EXPECT_FALSE(fs::exists(std::string(kRuntimeFolder) + name));
}

TEST_F(RoomSocket, WhatIsInItsPlaceIsRefusedUnlessAHostLeftIt) {
    const std::string place = dir.file("GEN.SOK");
    // A planted file, a planted link (to a file or to nothing): left as they are.
    writeBytes(place, "planted");
    EXPECT_NE(refusal(league).find("is in the way"), std::string::npos);
    EXPECT_EQ(readWholeFile(place), "planted");
    fs::remove(place);
    writeBytes(dir.file("target"), "t");
    fs::create_symlink(dir.file("target"), place);
    EXPECT_NE(refusal(league).find("is in the way"), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(place));
    fs::remove(place);
    fs::create_symlink(dir.file("nowhere"), place);
    EXPECT_NE(refusal(league).find("is in the way"), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(place));
    EXPECT_FALSE(fs::exists(dir.file("nowhere")));
    fs::remove(place);
    // A live host's: refused. One a killed host left: replaced.
    {
        RoomListener live;
        live.listen(league);
        EXPECT_NE(refusal(league).find("Another host listens"), std::string::npos);
    }
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", place.c_str());
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);  // bound, never listened: what a killed host leaves
    EXPECT_EQ(refusal(league), "");
}

TEST_F(RoomSocket, ItsModeFollowsTheLeaguesReadBits) {
    const std::vector<std::pair<mode_t, mode_t>> cases = {
        {0600, 0600}, {0640, 0660}, {0644, 0666}, {0604, 0606}};
    for (const auto& [leagueMode, socketMode] : cases) {
        ::chmod(league.c_str(), leagueMode);
        RoomListener listener;
        listener.listen(league);
        EXPECT_EQ(modeOf(listener.path()), socketMode) << std::oct << leagueMode;
    }
}

TEST_F(RoomSocket, TheKernelSaysWhoIsAtTheOtherEnd) {
    RoomListener listener;
    listener.listen(league);
    bool absent = true;
    const int client = connectRoom(league, absent);
    EXPECT_FALSE(absent);
    int served = -1;
    for (int i = 0; i < 100 && served < 0; ++i) {
        served = listener.accept();
        if (served < 0) ::usleep(10000);
    }
    ASSERT_GE(served, 0);
    const auto peer = peerUserOf(served);
    ASSERT_TRUE(peer.has_value());
    EXPECT_EQ(peer->uid, ::geteuid());
    EXPECT_EQ(peer->pid, ::getpid());
    ::close(client);
    ::close(served);
    listener.close();
    EXPECT_THROW(connectRoom(league, absent), RoomError);
    EXPECT_TRUE(absent);
}

TEST(LineConnections, LinesComeWholeLongOnesAreRefusedAndTheQueueIsBounded) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    LineConnection a(pair[0]), b(pair[1]);
    ASSERT_TRUE(a.send("one\ntw"));
    std::vector<std::string> lines;
    EXPECT_EQ(b.receive(lines), LineConnection::Read::Open);
    EXPECT_EQ(lines, (std::vector<std::string>{"one"}));
    ASSERT_TRUE(a.send("o\r\nthree\n"));
    lines.clear();
    b.receive(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"two", "three"}));
    // A peer that never reads: the queue takes at most 1 MiB beyond what the
    // socket holds.
    const std::string block(64 << 10, 'x');
    std::size_t queued = 0;
    while (a.send(block)) queued += block.size();
    EXPECT_GE(a.behind() + block.size(), LineConnection::kMaxBehind);
    EXPECT_LE(a.behind(), LineConnection::kMaxBehind);
    EXPECT_LT(queued, 4u * LineConnection::kMaxBehind);
    // A line past 64 KiB is refused.
    int other[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, other), 0);
    LineConnection c(other[0]), d(other[1]);
    ASSERT_TRUE(c.send(std::string(LineConnection::kMaxLine, 'y') + "\n"));
    lines.clear();
    for (int i = 0; i < 50 && lines.empty(); ++i) d.receive(lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), LineConnection::kMaxLine);
    c.send(std::string(LineConnection::kMaxLine + 1, 'z'));
    LineConnection::Read read = LineConnection::Read::Open;
    for (int i = 0; i < 50 && read == LineConnection::Read::Open; ++i) {
        c.flush();
        read = d.receive(lines);
    }
    EXPECT_EQ(read, LineConnection::Read::TooLong);
    // The peer gone: its last whole line, then Closed.
    int third[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, third), 0);
    LineConnection e(third[0]), f(third[1]);
    ASSERT_TRUE(e.send("last\nunfinished"));
    e.close();
    lines.clear();
    read = LineConnection::Read::Open;
    for (int i = 0; i < 100 && read == LineConnection::Read::Open; ++i) read = f.receive(lines);
    EXPECT_EQ(read, LineConnection::Read::Closed);
    EXPECT_EQ(lines, (std::vector<std::string>{"last"}));
}

// The line not wholly sent, named as the peer reads on: whole, wherever the
// socket cut it, however much of the queue went before it.
TEST(LineConnections, TheFirstLineNotWhollySentIsNamedWholeAsThePeerReads) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    LineConnection a(pair[0]);
    EXPECT_EQ(a.firstUnsentLine(), "");
    std::vector<std::string> lines;
    std::size_t total = 0;
    for (std::size_t i = 0;; ++i) {
        std::string line = std::to_string(i) + std::string(1 + (i * 7919) % 20000, 'a' + i % 26);
        if (!a.send(line + "\n")) break;
        total += line.size() + 1;
        lines.push_back(std::move(line));
    }
    ASSERT_GT(a.behind(), LineConnection::kMaxBehind / 2);
    // The line holding the byte at `at` of all that was queued.
    auto lineAt = [&](std::size_t at) -> std::string {
        for (const std::string& line : lines) {
            if (at <= line.size()) return line;  // its line end not sent
            at -= line.size() + 1;
        }
        return "";
    };
    char chunk[7001];
    std::size_t checks = 0;
    while (a.waiting()) {
        const std::size_t sent = total - a.behind();
        ASSERT_EQ(a.firstUnsentLine(), lineAt(sent)) << "after " << sent << " bytes";
        ++checks;
        ASSERT_GT(::recv(pair[1], chunk, sizeof chunk, 0), 0);
        ASSERT_TRUE(a.flush());
    }
    EXPECT_GT(checks, 100u);
    EXPECT_EQ(a.firstUnsentLine(), "");
    ::close(pair[1]);
}

}  // namespace

}  // namespace zandrel
