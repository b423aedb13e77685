#include "files/file_commit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "files/binary_file.h"
#include "files/path_join.h"
#include "support/failing_file_ops.h"
#include "support/league_builder.h"
#include "support/unprivileged_user.h"

namespace zandrel {

namespace {

using Call = FailingFileOps::Call;

std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// What a name holds: nothing, or a file's bytes (a symlink's target's).
std::optional<std::string> bytesAt(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a link to a missing file is not taken for an unused name; it
    // goes on to the read, which does follow it.
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    return readWholeFile(path);
}

bool isSymlink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

mode_t permissionBits(const std::string& path) {
    struct stat st {};
    // stat follows a link, so these are the bits of the file behind it. The mask 07777 drops the
    // file type and keeps the set-id and sticky bits with the usual nine.
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Bytes of a table that a writer makes row by row: rows of differing
// lengths, several writes' worth.
std::string tableRows() {
    std::string rows;
    for (int row = 0; rows.size() < 3000; ++row)
        rows += std::to_string(row) + "," + std::string(static_cast<std::size_t>(row % 97), 'r') +
                "\r\n";
    return rows;
}

// Makes `bytes` in the sink 100 bytes at a time, as a table's writer makes
// its rows, and sends them in three pieces.
FileWriter inThreePieces(const std::string& bytes) {
    return [&bytes](FileSink& sink) {
        const std::size_t third = bytes.size() / 3 + 1;
        for (std::size_t at = 0; at < bytes.size(); at += 100) {
            sink.append(std::string_view(bytes).substr(at, 100));
            if ((at + 100) / third != at / third) sink.send();
        }
    };
}

// Four files of one commit: one replaced, one new, one made by a writer as
// the commit writes it, and the league last.
struct CommitFixture {
    struct File {
        std::string name;
        std::optional<std::string> before;
        std::string after;
        bool written = false;  // staged as a writer of `after`
    };
    std::vector<File> files = {
        {"PICKS.TXT", "old picks\r\n", "new picks, longer than the old ones\r\n"},
        {"GEN.EVF", std::nullopt, std::string(5000, 'e')},
        {"PICKS.CSV", "old,table\r\n", tableRows(), true},
        {"GEN.LGE", std::string(700, 'L'), std::string(690, 'l')},
    };
    TempDir dir;

    CommitFixture() {
        for (const File& file : files)
            if (file.before) writeBytes(dir.file(file.name), *file.before);
    }
    void stageAll(FileCommit& commit) const {
        for (const File& file : files) {
            if (file.written)
                commit.stage(dir.file(file.name), inThreePieces(file.after), LinkPolicy::Replace);
            else
                commit.stage(dir.file(file.name), file.after, LinkPolicy::Replace);
        }
    }
    std::set<std::string> targetNamesPresent() const {
        std::set<std::string> names;
        for (const File& file : files)
            if (bytesAt(dir.file(file.name))) names.insert(file.name);
        return names;
    }
};

int callsOfAWholeCommit(Call kind) {
    CommitFixture fixture;
    FailingFileOps counting;
    // Several writes per file, so a failure can come mid-file (and mid-way
    // through what a writer makes).
    counting.limitWrites(512);
    FileCommit commit(counting);
    fixture.stageAll(commit);
    commit.commit();
    return counting.calls(kind);
}

struct FailureCase {
    Call kind;
    int error;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << callName(c.kind) << " " << c.error; }

class CommitFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CommitFailure, LeavesEveryTargetOldOrNewAndNoTemporaryFile) {
    const auto [kind, error] = GetParam();
    const int calls = callsOfAWholeCommit(kind);
    ASSERT_GT(calls, 0);
    for (int k = 1; k <= calls; ++k) {
        SCOPED_TRACE(callName(kind) + " number " + std::to_string(k));
        CommitFixture fixture;
        FailingFileOps ops(kind, k, error);
        ops.limitWrites(512);
        FileCommit commit(ops);
        fixture.stageAll(commit);
        std::vector<std::string> replaced;
        try {
            commit.commit();
            ADD_FAILURE() << "no error";
        } catch (const CommitError& e) {
            replaced = e.replaced();
            // The error may name a target or the folder, which is flushed after the renames, but
            // not a temporary file, whose name the caller never gave.
            std::set<std::string> named = {fixture.dir.path()};
            for (const auto& file : fixture.files) named.insert(fixture.dir.file(file.name));
            EXPECT_TRUE(named.count(e.path())) << e.path();
            EXPECT_NE(std::string(e.what()).find(e.path()), std::string::npos);
            EXPECT_NE(e.reason().find(std::strerror(error)), std::string::npos) << e.reason();
        }
        EXPECT_TRUE(ops.hasFailed());
        EXPECT_EQ(namesIn(fixture.dir.path()), fixture.targetNamesPresent());

        // Replaced files are the first ones staged, all new; the rest are
        // all old. Before any rename, nothing at all is replaced.
        std::size_t renamesMade = static_cast<std::size_t>(ops.calls(Call::Rename));
        // The count includes the failed rename, which replaced nothing: when the second one fails,
        // calls is 2 and one file is replaced. When the fourth flush fails, that of the folder,
        // the three renames are already done, so the error still lists three files.
        if (kind == Call::Rename) --renamesMade;
        EXPECT_EQ(replaced.size(), renamesMade);
        for (std::size_t i = 0; i < fixture.files.size(); ++i) {
            const auto& file = fixture.files[i];
            const std::string path = fixture.dir.file(file.name);
            if (i < replaced.size()) {
                EXPECT_EQ(replaced[i], path);
                EXPECT_EQ(bytesAt(path), file.after) << file.name;
            } else {
                EXPECT_EQ(bytesAt(path), file.before) << file.name;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryCall, CommitFailure,
    ::testing::Values(FailureCase{Call::Write, ENOSPC}, FailureCase{Call::Write, EIO},
                      FailureCase{Call::Flush, EIO}, FailureCase{Call::Close, EIO},
                      FailureCase{Call::Close, ENOSPC}, FailureCase{Call::Rename, EIO}),
    [](const auto& info) {
        // Any error but EIO is named ENOSPC here. A third error value needs its own name, since
        // two cases with one name are not allowed in a suite.
        return callName(info.param.kind) + (info.param.error == EIO ? "EIO" : "ENOSPC");
    });

TEST(FileCommit, InterruptedAndShortWritesStillWriteEveryByte) {
    for (Call kind : {Call::Write, Call::Flush}) {
        SCOPED_TRACE(callName(kind));
        CommitFixture fixture;
        // One EINTR comes at the second call, with writes capped at 7 bytes, so the 5000-byte file
        // needs 715 of them. The interrupted call has to be made again and a short write continued
        // where it stopped; no error may reach the caller.
        FailingFileOps ops(kind, 2, EINTR);
        ops.limitWrites(7);
        FileCommit commit(ops);
        fixture.stageAll(commit);
        commit.commit();
        for (const auto& file : fixture.files)
            EXPECT_EQ(bytesAt(fixture.dir.file(file.name)), file.after) << file.name;
        EXPECT_EQ(namesIn(fixture.dir.path()), fixture.targetNamesPresent());
    }
}

// The target T.LGE is a symlink; each link of the chain names the next, the
// last names a file (in sub/) that exists or not.
struct LinkCase {
    std::string label;
    LinkPolicy policy;
    std::vector<std::string> chain;  // link texts; "@" stands for the test's folder
    bool lastExists;
    std::string replaced;  // where the new bytes must be, in the test's folder
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.label; }

class CommitOverSymlink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(CommitOverSymlink, ReplacesTheLinkOrWhatItNamesAsThePolicySays) {
    const LinkCase& c = GetParam();
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0755), 0);
    std::string from = dir.file("T.LGE");
    std::string last;
    // Each pass makes a link at from and moves from on to what the link names. With HOP.LGE and
    // sub/REAL.LGE, T.LGE names HOP.LGE, HOP.LGE names sub/REAL.LGE, and that path ends up in
    // last. The system resolves a relative text from the link's own folder, so links inside the
    // chain must lie directly in the test's folder.
    for (std::size_t i = 0; i < c.chain.size(); ++i) {
        std::string text = c.chain[i];
        if (text[0] == '@') text = dir.path() + text.substr(1);
        ASSERT_EQ(::symlink(text.c_str(), from.c_str()), 0) << from;
        from = text[0] == '/' ? text : dir.file(text);
    }
    last = from;
    if (c.lastExists) writeBytes(last, "old league");
    const std::set<std::string> namesBefore = namesIn(dir.path());
    const std::set<std::string> subBefore = namesIn(dir.file("sub"));

    FileCommit commit;
    commit.stage(dir.file("T.LGE"), "new league", c.policy);
    commit.commit();

    const std::string replaced = dir.file(c.replaced);
    EXPECT_EQ(bytesAt(replaced), "new league");
    EXPECT_FALSE(isSymlink(replaced));
    // Here the link itself was replaced, so what it named must be untouched: the old bytes, or
    // still missing.
    if (replaced != last) {
        EXPECT_EQ(bytesAt(last),
                  c.lastExists ? std::optional<std::string>("old league") : std::nullopt);
    }
    // The target stays a link exactly when the link was followed.
    EXPECT_EQ(isSymlink(dir.file("T.LGE")), replaced != dir.file("T.LGE"));
    // A set ignores a name it already holds, so the insert adds an entry only where the commit
    // made a new file, such as NEW.LGE in sub. Any other change in either folder fails the
    // comparison.
    std::set<std::string> namesAfter = namesBefore, subAfter = subBefore;
    (folderOf(replaced) == dir.path() ? namesAfter : subAfter)
        .insert(std::filesystem::path(replaced).filename().string());
    EXPECT_EQ(namesIn(dir.path()), namesAfter);
    EXPECT_EQ(namesIn(dir.file("sub")), subAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Links, CommitOverSymlink,
    ::testing::Values(
        LinkCase{"PlantedLinkIsReplaced", LinkPolicy::Replace, {"sub/REAL.LGE"}, true, "T.LGE"},
        LinkCase{"DanglingLinkIsReplaced", LinkPolicy::Replace, {"sub/NONE.LGE"}, false, "T.LGE"},
        LinkCase{"FollowedLinkReplacesItsFile",
                 LinkPolicy::Follow,
                 {"sub/REAL.LGE"},
                 true,
                 "sub/REAL.LGE"},
        LinkCase{
            "FollowedAbsoluteLink", LinkPolicy::Follow, {"@/sub/REAL.LGE"}, true, "sub/REAL.LGE"},
        LinkCase{"FollowedChainOfLinks",
                 LinkPolicy::Follow,
                 {"HOP.LGE", "sub/REAL.LGE"},
                 true,
                 "sub/REAL.LGE"},
        LinkCase{"FollowedDanglingLinkMakesTheFileItNames",
                 LinkPolicy::Follow,
                 {"sub/NEW.LGE"},
                 false,
                 "sub/NEW.LGE"}),
    [](const auto& info) { return info.param.label; });

TEST(FileCommit, KeepsThePermissionBitsOfTheFileItReplaces) {
    struct Case {
        const char* label;
        std::optional<mode_t> before;  // nullopt: no file yet
        bool throughLink;              // the file is named by a followed link
    };
    // Under umask 027 a new file gets 0666 & ~027 = 0640. A replacement made the same way would
    // take bits from a file that had 0666 and let the group read one that had 0600, so both cases
    // show whether the old bits are carried over.
    const Case cases[] = {
        {"GroupReadable", 0640, false},
        {"MoreThanTheUmaskGives", 0666, false},
        {"OwnerOnlyBehindALink", 0600, true},
        {"NewFile", std::nullopt, false},
    };
    // The mask belongs to the whole process, so the old one is kept to be put back after the loop.
    const mode_t umask = ::umask(027);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        const std::string file = dir.file("REAL.LGE");
        std::string target = file;
        if (c.before) {
            writeBytes(file, "old");
            ASSERT_EQ(::chmod(file.c_str(), *c.before), 0);
        }
        if (c.throughLink) {
            target = dir.file("LINK.LGE");
            ASSERT_EQ(::symlink("REAL.LGE", target.c_str()), 0);
        }
        FileCommit commit;
        commit.stage(target, "new", LinkPolicy::Follow);
        commit.commit();
        EXPECT_EQ(bytesAt(file), "new");
        EXPECT_EQ(permissionBits(file), c.before.value_or(0666 & ~027));
    }
    ::umask(umask);
}

// Several files of one commit in one folder: each keeps its own bits, those
// the umask would drop as well as those it would not, whatever came before.
TEST(FileCommit, KeepsEachFilesBitsWhenSeveralShareAFolder) {
    const mode_t umask = ::umask(027);
    // The bits change along each row, so those of one file carried over to the next would show: in
    // the third row 0640 follows two files with 0666. In the last, a new file comes before 0604,
    // which the mask alone would cut to 0600.
    const std::vector<std::optional<mode_t>> orders[] = {
        {0640, 0600, 0666, 0604, std::nullopt},
        {0600, 0640, std::nullopt, 0644, 0640},
        {0666, 0666, 0640},
        {std::nullopt, 0604, 0604},
    };
    for (const auto& before : orders) {
        TempDir dir;
        FileCommit commit;
        for (std::size_t i = 0; i < before.size(); ++i) {
            const std::string file = dir.file("F" + std::to_string(i));
            if (before[i]) {
                writeBytes(file, "old");
                ASSERT_EQ(::chmod(file.c_str(), *before[i]), 0);
            }
            // Every other file by another name of the same folder.
            commit.stage(i % 2 ? dir.path() + "/./F" + std::to_string(i) : file, "new",
                         LinkPolicy::Replace);
        }
        commit.commit();
        for (std::size_t i = 0; i < before.size(); ++i) {
            const std::string file = dir.file("F" + std::to_string(i));
            SCOPED_TRACE(file);
            EXPECT_EQ(bytesAt(file), "new");
            EXPECT_EQ(permissionBits(file), before[i].value_or(0666 & ~027));
        }
    }
    ::umask(umask);
}

// The renames in a folder are flushed to disk once, by whatever names the
// files give it, and every folder of the commit is.
TEST(FileCommit, FlushesEachFolderOnceWhateverNameItIsGiven) {
    struct Case {
        const char* label;
        std::vector<std::string> files;  // in the test's folder
        int folders;
    };
    const Case cases[] = {
        {"OneName", {"A.TXT", "B.TXT"}, 1},
        {"TwoNamesOfOneFolder", {"A.TXT", "./B.TXT", "sub/../C.TXT"}, 1},
        {"TwoFolders", {"A.TXT", "sub/B.TXT", "C.TXT"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        // The second case needs this folder as well, since sub/../C.TXT resolves only if sub
        // exists.
        ASSERT_EQ(::mkdir(dir.file("sub").c_str(), 0777), 0);
        FailingFileOps counting;
        FileCommit commit(counting);
        for (const std::string& file : c.files)
            commit.stage(dir.file(file), file, LinkPolicy::Replace);
        commit.commit();
        for (const std::string& file : c.files) EXPECT_EQ(bytesAt(dir.file(file)), file);
        // One flush for each file and one for each distinct folder: TwoNamesOfOneFolder expects 3
        // + 1 = 4, TwoFolders 3 + 2 = 5.
        EXPECT_EQ(counting.calls(Call::Flush), static_cast<int>(c.files.size()) + c.folders);
    }
}

// The calls of a commit in the order made, by kind: one letter each.
class CallOrder : public FileOps {
  public:
    std::string calls;
    ssize_t write(int fd, const void* data, std::size_t n) override {
        // Two files written with nothing recorded between them would merge into one w; the s that
        // follows each file keeps them apart.
        if (calls.empty() || calls.back() != 'w') calls += 'w';  // a file's writes as one
        return FileOps::write(fd, data, n);
    }
    void startWriteBack(int fd) override {
        calls += 's';
        FileOps::startWriteBack(fd);
    }
    int fsync(int fd) override {
        calls += 'f';
        return FileOps::fsync(fd);
    }
    int rename(const char* from, const char* to) override {
        calls += 'r';
        return FileOps::rename(from, to);
    }
};

// Every file is written and its write-back started before the first is
// waited for; then each is flushed, renamed, and the folder flushed once.
TEST(FileCommit, StartsEveryFilesWriteBackBeforeWaitingForAny) {
    CommitFixture fixture;
    CallOrder order;
    FileCommit commit(order);
    fixture.stageAll(commit);
    commit.commit();
    EXPECT_EQ(order.calls, "wswswswsffffrrrrf");
    for (const auto& file : fixture.files)
        EXPECT_EQ(bytesAt(fixture.dir.file(file.name)), file.after);
}

// Each case builds its target in a folder that nobody but its owner could
// otherwise get into; the checks run as an unprivileged user.
struct ReplaceableCase {
    std::string label;
    // A function and not a ready path, because the cases are listed before the test has its
    // folder.
    std::function<std::string(const TempDir&)> plant;  // returns the target's path
    LinkPolicy policy;
    std::string refusal;  // part of the reason; "" when the file can be replaced
};

std::string plantedLink(const TempDir& dir, const std::string& to) {
    const std::string link = dir.file("T.LGE");
    if (::symlink(to.c_str(), link.c_str()) != 0) throw std::runtime_error("symlink");
    return link;
}

std::string folderWithMode(const TempDir& dir, mode_t mode) {
    const std::string folder = dir.file("sub");
    // The umask cuts the mode given to mkdir, so chmod sets the exact bits afterwards.
    if (::mkdir(folder.c_str(), 0777) != 0 || ::chmod(folder.c_str(), mode) != 0)
        throw std::runtime_error("mkdir");
    return folder;
}

std::vector<ReplaceableCase> replaceableCases() {
    const std::string denied = std::strerror(EACCES);
    auto folder = [](const TempDir& dir) { return folderWithMode(dir, 0777); };
    auto fifo = [](const TempDir& dir) {
        const std::string path = dir.file("PIPE.LGE");
        if (::mkfifo(path.c_str(), 0666) != 0) throw std::runtime_error("mkfifo");
        return path;
    };
    // Anyone may write the file itself, so the refusal can come from the folder alone. The folder
    // is closed last, as the file has to be made in it first.
    auto inReadOnlyFolder = [](const TempDir& dir) {
        const std::string path = folderWithMode(dir, 0777) + "/GEN.LGE";
        writeBytes(path, "x");
        ::chmod(path.c_str(), 0666);
        ::chmod(folderOf(path).c_str(), 0555);
        return path;
    };
    // Here the folder is open and the file is not. A rename needs no right to the file it
    // replaces, so the refusal depends on the file's bits being looked at beforehand.
    auto readOnlyFile = [](const TempDir& dir) {
        const std::string path = dir.file("GEN.LGE");
        writeBytes(path, "x");
        ::chmod(path.c_str(), 0444);
        return path;
    };
    // One layout gives opposite results by policy. Followed, the rename would happen in sub and is
    // denied; replaced, it happens in the test's folder, where T.LGE stands.
    auto linkIntoReadOnlyFolder = [inReadOnlyFolder](const TempDir& dir) {
        inReadOnlyFolder(dir);
        return plantedLink(dir, "sub/GEN.LGE");
    };
    auto dangling = [](const TempDir& dir) { return plantedLink(dir, "NONE.LGE"); };
    // Replacing this link only touches the test's folder, while following it would put a regular
    // file in place of a device.
    auto device = [](const TempDir& dir) { return plantedLink(dir, "/dev/null"); };
    auto inMissingFolder = [](const TempDir& dir) { return dir.file("none/GEN.LGE"); };
    auto newFile = [](const TempDir& dir) { return dir.file("NEW.LGE"); };
    return {
        {"FolderIsRefused", folder, LinkPolicy::Replace, std::strerror(EISDIR)},
        {"FolderIsRefusedFollowed", folder, LinkPolicy::Follow, std::strerror(EISDIR)},
        {"FifoIsRefused", fifo, LinkPolicy::Replace, "FIFO"},
        {"DeviceBehindAFollowedLinkIsRefused", device, LinkPolicy::Follow, "device"},
        {"LinkToADeviceIsReplaced", device, LinkPolicy::Replace, ""},
        {"ReadOnlyFolderIsRefused", inReadOnlyFolder, LinkPolicy::Replace, denied},
        {"FollowedLinkIntoAReadOnlyFolderIsRefused", linkIntoReadOnlyFolder, LinkPolicy::Follow,
         denied},
        {"LinkIntoAReadOnlyFolderIsReplaced", linkIntoReadOnlyFolder, LinkPolicy::Replace, ""},
        {"ReadOnlyFileIsRefused", readOnlyFile, LinkPolicy::Replace, denied},
        {"MissingFolderIsRefused", inMissingFolder, LinkPolicy::Replace, std::strerror(ENOENT)},
        {"DanglingLinkIsFine", dangling, LinkPolicy::Replace, ""},
        {"DanglingLinkFollowedIsFine", dangling, LinkPolicy::Follow, ""},
        {"NewFileIsFine", newFile, LinkPolicy::Replace, ""},
    };
}

void PrintTo(const ReplaceableCase& c, std::ostream* os) { *os << c.label; }

class Replaceable : public ::testing::TestWithParam<ReplaceableCase> {};

TEST_P(Replaceable, IsCheckedBeforeAnythingIsWritten) {
    const ReplaceableCase& c = GetParam();
    TempDir dir;
    // Temporary files and renames need write access to the folder, and this gives it to the
    // unprivileged user. It comes before the switch of user, as the planting does.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const std::string target = c.plant(dir);
    const std::string other = dir.file("PICKS.TXT");
    writeBytes(other, "old picks");
    ASSERT_EQ(::chmod(other.c_str(), 0666), 0);
    const std::set<std::string> before = namesIn(dir.path());

    UnprivilegedUser nobody;
    FileCommit commit;
    // Staged first and replaceable, so a commit that checked each target only when its turn came
    // would already have changed this one when the bad target is refused.
    commit.stage(other, "new picks", LinkPolicy::Replace);
    commit.stage(target, "league", c.policy);
    if (c.refusal.empty()) {
        EXPECT_NO_THROW(checkReplaceable(target, c.policy));
        EXPECT_NO_THROW(commit.commit());
        EXPECT_EQ(bytesAt(other), "new picks");
        return;
    }
    // Both ways in must refuse with the same path and reason. Bytes and names are compared after
    // each attempt, so a temporary file left by either would be seen.
    for (auto attempt : {std::function<void()>([&] { checkReplaceable(target, c.policy); }),
                         std::function<void()>([&] { commit.commit(); })}) {
        try {
            attempt();
            ADD_FAILURE() << "not refused";
        } catch (const FileError& e) {
            EXPECT_EQ(e.path(), target);
            EXPECT_NE(e.reason().find(c.refusal), std::string::npos) << e.reason();
        }
        EXPECT_EQ(bytesAt(other), "old picks");
        EXPECT_EQ(namesIn(dir.path()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, Replaceable, ::testing::ValuesIn(replaceableCases()),
                         [](const auto& info) { return info.param.label; });

// A writer that cannot make its file (a copy of a file that cannot be read)
// stops the commit as a failed write does: before any rename, every target
// as it was, no temporary left; and its error is the commit's.
TEST(FileCommit, AWriterThatFailsLeavesEveryTargetAsItWas) {
    struct Case {
        const char* what;
        std::function<FileWriter(const CommitFixture&)> writer;
        std::string path;  // the file the error names
    };
    const std::vector<Case> cases = {
        {"a copy of a missing file",
         [](const CommitFixture& f) { return copyOfFile(f.dir.file("MISSING.PYR")); },
         "MISSING.PYR"},
        {"a writer that throws once it has sent a chunk",
         [](const CommitFixture&) {
             return [](FileSink& sink) {
                 sink.append(std::string(1000, 'x'));
                 sink.send();
                 throw FileError("ROWS", "no more rows");
             };
         },
         "ROWS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommitFixture fixture;
        FileCommit commit;
        fixture.stageAll(commit);
        commit.stage(fixture.dir.file("COPY.PYR"), c.writer(fixture), LinkPolicy::Replace);
        try {
            commit.commit();
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_NE(e.path().find(c.path), std::string::npos) << e.path();
        }
        EXPECT_EQ(namesIn(fixture.dir.path()), fixture.targetNamesPresent());
        for (const auto& file : fixture.files)
            EXPECT_EQ(bytesAt(fixture.dir.file(file.name)), file.before) << file.name;
    }
}

// What a writer makes, what it sends as it is and what it makes after land
// in their order, through short writes.
TEST(FileCommit, AWritersBytesAndThoseItSendsAsTheyAreLandInOrder) {
    TempDir dir;
    const std::string held(5000, 'h');
    FailingFileOps ops;
    ops.limitWrites(7);
    FileCommit commit(ops);
    commit.stage(
        dir.file("OUT.LGE"),
        [&held](FileSink& sink) {
            sink.append("before,");
            sink.sendAsTheyAre(held);
            sink.append(",after");
        },
        LinkPolicy::Follow);
    commit.commit();
    EXPECT_EQ(bytesAt(dir.file("OUT.LGE")), "before," + held + ",after");
}

// A file of rows goes out in as many pieces whatever its size (one a row
// when it has fewer rows than that), the pieces' rows a row apart at most.
TEST(FileSink, PiecesOfRowsAreAsManyWhateverTheRowsAndAlike) {
    for (const std::size_t rows : {1, 2, 15, 16, 17, 90, 1259, 4995}) {
        SCOPED_TRACE(rows);
        std::vector<std::size_t> pieces(1, 0);
        for (std::size_t done = 1; done <= rows; ++done) {
            ++pieces.back();
            if (FileSink::endsPiece(done, rows)) pieces.push_back(0);
        }
        EXPECT_EQ(pieces.back(), 0u) << "the last row ends a piece";
        pieces.pop_back();
        EXPECT_EQ(pieces.size(), std::min(rows, FileSink::kPieces));
        const auto [fewest, most] = std::minmax_element(pieces.begin(), pieces.end());
        EXPECT_LE(*most - *fewest, 1u);
    }
}

TEST(FileCommit, ACopyOfAFileHasItsEveryByte) {
    TempDir dir;
    // Sizes a share of which is whole or not, a piece of one byte or more.
    for (const std::size_t size : {0, 1, 8, 9, 64, 65, 100003, 262144}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
        writeBytes(dir.file("FROM.PYR"), bytes);
        FailingFileOps ops;
        ops.limitWrites(1000);
        FileCommit commit(ops);
        commit.stage(dir.file("TO.PYR"), copyOfFile(dir.file("FROM.PYR")), LinkPolicy::Replace);
        commit.commit();
        EXPECT_EQ(bytesAt(dir.file("TO.PYR")), bytes);
        EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"FROM.PYR", "TO.PYR"}));
    }
}

TEST(FileCommit, CommitsNothingTwice) {
    TempDir dir;
    FailingFileOps ops;
    FileCommit commit(ops);
    commit.stage(dir.file("A.TXT"), "a", LinkPolicy::Replace);
    commit.commit();
    // The first commit used up what was staged: this call finds nothing to do, and the count stays
    // at 1 instead of 2.
    commit.commit();
    EXPECT_EQ(ops.calls(Call::Rename), 1);
}

TEST(RemoveFile, RemovesOnlyWhatIsNamedAndDoesNotMindAMissingFile) {
    TempDir dir;
    writeBytes(dir.file("GEN.EVF"), "blocks");
    writeBytes(dir.file("REAL.EVF"), "kept");
    ASSERT_EQ(::symlink("REAL.EVF", dir.file("LINK.EVF").c_str()), 0);
    ASSERT_EQ(::mkdir(dir.file("FOLDER.EVF").c_str(), 0755), 0);

    removeFile(dir.file("GEN.EVF"));
    // The file is already gone, which must not be an error. Of the next two, the link goes while
    // the file it names stays, and the folder is refused with FileError.
    removeFile(dir.file("GEN.EVF"));
    removeFile(dir.file("LINK.EVF"));
    EXPECT_THROW(removeFile(dir.file("FOLDER.EVF")), FileError);
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"REAL.EVF", "FOLDER.EVF"}));
    EXPECT_EQ(bytesAt(dir.file("REAL.EVF")), "kept");
}

}  // namespace

}  // namespace zandrel

namespace zandrel {

namespace {

TEST(LeftTemporaries, OnlyThoseACommitOfTheTargetsMadeWhoseProcessEndedAreRemoved) {
    TempDir dir;
    // A process that has ended, and one that runs (this one's parent).
    const pid_t ended = ::fork();
    // _exit ends the child at once, without running the test program's exit handlers or writing
    // out its copied buffers a second time. Until waitpid collects it, the child keeps its process
    // id and could pass for running.
    if (ended == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const std::string gone = std::to_string(ended);
    const std::string alive = std::to_string(::getppid());
    struct Case {
        std::string name;
        bool removed;
    };
    // A leftover's name is a target's name, .zandrel-, a process id, a dash and six letters or
    // digits. Rows that break this have five or seven characters, a dot among them, no id, or x1
    // for an id. The test's own id is treated like that of an ended process, so a cleanup during a
    // commit of the same process could take its temporaries.
    const Case cases[] = {
        {"LG.LGE.zandrel-" + gone + "-aB3xY9", true},
        {"LG.BAK.zandrel-" + gone + "-000000", true},
        {"PICKS.TXT.zandrel-" + gone + "-Zz9Zz9", true},
        {"LG.LGE.zandrel-" + std::to_string(::getpid()) + "-abcdef", true},
        {"LG.LGE.zandrel-" + alive + "-abcdef", false},  // being written
        {"LG.LGE.backup", false},
        {"LG.LGE.zandrel-" + gone + "-abcde", false},
        {"LG.LGE.zandrel-" + gone + "-abcdefg", false},
        {"LG.LGE.zandrel-" + gone + "-abc.ef", false},
        {"LG.LGE.zandrel--abcdef", false},
        {"LG.LGE.zandrel-x1-abcdef", false},
        {"OTHER.LGE.zandrel-" + gone + "-abcdef", false},  // not a target of this draft
        {"LG.LGE", false},
    };
    for (const Case& c : cases) writeBytes(dir.file(c.name), "x");
    // "linked" and "folder" have six letters each, so both names fit the pattern and are spared
    // only because they are not regular files.
    std::filesystem::create_symlink("LG.LGE", dir.file("LG.EVF.zandrel-" + gone + "-linked"));
    std::filesystem::create_directory(dir.file("LG.EVF.zandrel-" + gone + "-folder"));

    // The league named from the working directory, the rest by full paths:
    // one folder either way.
    const std::filesystem::path here = std::filesystem::current_path();
    // A bare LG.LGE is looked up from the working directory, so that has to be the test's folder
    // during the call; it is put back right after.
    std::filesystem::current_path(dir.path());
    const std::vector<std::string> removed = removeLeftTemporaries(
        {"LG.LGE", dir.file("LG.BAK"), dir.file("LG.EVF"), dir.file("PICKS.TXT")});
    std::filesystem::current_path(here);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!std::filesystem::exists(dir.file(c.name)), c.removed);
    }
    // Three names carry the ended process's id and one the test's own.
    EXPECT_EQ(removed.size(), 4u);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("LG.EVF.zandrel-" + gone + "-linked")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("LG.EVF.zandrel-" + gone + "-folder")));
}

TEST(LeftTemporaries, ACommitNamesItsTemporariesByItsProcess) {
    TempDir dir;
    // Seen at the moment of the rename: the temporary's name.
    struct Watch : FileOps {
        std::string from;
        int rename(const char* f, const char* t) override {
            from = f;
            return FileOps::rename(f, t);
        }
    } watch;
    writeFileAtomically(dir.file("LG.LGE"), "bytes", LinkPolicy::Replace, watch);
    const std::string prefix = dir.file("LG.LGE.zandrel-" + std::to_string(::getpid()) + "-");
    // rfind with position 0 matches only at the start. The six characters after the prefix are
    // what removeLeftTemporaries expects in a name, so the naming and the cleanup have to change
    // together.
    ASSERT_EQ(watch.from.rfind(prefix, 0), 0u) << watch.from;
    EXPECT_EQ(watch.from.size(), prefix.size() + 6);
}

}  // namespace

}  // namespace zandrel
