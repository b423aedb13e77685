// Where a shell draft writes: never over one of its own inputs or outputs,
// into a stream as it is, and into --output DIR only when DIR holds no draft.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "cli/draft_command.h"
#include "files/binary_file.h"
#include "support/failing_file_ops.h"
#include "support/generated_league.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

namespace fs = std::filesystem;

struct Result {
    int status;
    std::string out, err;
};

// Every name under `root`: a file's bytes, a link's target, a folder or a
// device as its kind.
std::map<std::string, std::string> snapshot(const std::string& root) {
    std::map<std::string, std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        if (entry.is_symlink())
            names[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            names[name] = readWholeFile(entry.path().string());
        else
            names[name] = entry.is_directory() ? "folder" : "other";
    }
    return names;
}

// A three-team league in a folder of its own, drafted from that folder.
class DraftPaths : public ::testing::Test {
  protected:
    TempDir dir;
    generated::League gen = generated::writeLeague(dir.path(), 3, 5);
    fs::path previous = fs::current_path();

    DraftPaths() { fs::current_path(dir.path()); }
    ~DraftPaths() override { fs::current_path(previous); }

    Result draft(std::vector<std::string> args, FileOps& ops = systemFileOps()) {
        args.insert(args.begin(), "GEN.LGE");
        args.push_back("--default-profile");
        args.push_back("PROF1.DPR");
        std::ostringstream out, err;
        const int status = runDraftCommand(args, out, err, ops);
        return {status, out.str(), err.str()};
    }
};

struct PathCase {
    const char* label;
    std::function<void()> setUp;  // in the league's folder
    std::vector<std::string> args;
    std::vector<std::string> told;  // in the message, for a refusal
};

// An output that is an input or another output, by any name: refused with
// both named, and nothing written.
TEST_F(DraftPaths, AnOutputThatIsAnotherFileOfTheDraftIsRefusedWithNothingWritten) {
    const PathCase cases[] = {
        {"--csv the league", [] {}, {"--csv", "GEN.LGE"}, {"--csv GEN.LGE", "the league GEN.LGE"}},
        {"--json the player file", [] {}, {"--json", "GEN.PYR"}, {"the player file"}},
        {"--csv a profile", [] {}, {"--csv", "PROF1.DPR"}, {"the profile of team 1 PROF1.DPR"}},
        {"--csv the backup to be", [] {}, {"--csv", "GEN.BAK"}, {"the backup GEN.BAK"}},
        {"--json the backup there",
         [] { writeBytes("GEN.BAK", "old"); },
         {"--json", "GEN.BAK"},
         {"the backup GEN.BAK"}},
        {"--csv the report", [] {}, {"--csv", "PICKS.TXT"}, {"the report"}},
        {"--json the pick table", [] {}, {"--json", "./PICKS.CSV"}, {"the pick table"}},
        {"--csv the evaluation file", [] {}, {"--csv", "GEN.EVF"}, {"the evaluation file"}},
        {"--csv a symlink to the player file",
         [] { fs::create_symlink("GEN.PYR", "link.csv"); },
         {"--csv", "link.csv"},
         {"--csv link.csv", "the player file GEN.PYR"}},
        {"--csv a hard link of a profile",
         [] { fs::create_hard_link("PROF1.DPR", "hard.csv"); },
         {"--csv", "hard.csv"},
         {"the profile of team 1"}},
        {"--csv the league by another path",
         [] { fs::create_directory("sub"); },
         {"--csv", "sub/../GEN.LGE"},
         {"the league GEN.LGE"}},
        {"--csv through a linked folder",
         [] { fs::create_directory_symlink(".", "here"); },
         {"--csv", "here/GEN.PYR"},
         {"the player file"}},
        {"--csv and --json one new file",
         [] {},
         {"--csv", "out.txt", "--json", "./out.txt"},
         {"--json ./out.txt", "--csv out.txt"}},
        {"--csv and --json one new file through a linked folder",
         [] { fs::create_directory_symlink(".", "here"); },
         {"--csv", "out.txt", "--json", "here/out.txt"},
         {"--json here/out.txt"}},
        {"--output: --csv the league's copy",
         [] {},
         {"--output", "mock", "--csv", "mock/GEN.LGE"},
         {"the league's copy"}},
        {"--output: --json the player file's copy",
         [] {},
         {"--output", "mock", "--json", "mock/GEN.PYR"},
         {"the player file's copy"}},
        {"--output: --csv its report",
         [] {},
         {"--output", "mock", "--csv", "mock/PICKS.TXT"},
         {"the report"}},
        {"--output: --csv the original league",
         [] {},
         {"--output", "mock", "--csv", "GEN.LGE"},
         {"the league GEN.LGE"}},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir caseDir;
        generated::writeLeague(caseDir.path(), 3, 5);
        fs::current_path(caseDir.path());
        c.setUp();
        const auto before = snapshot(caseDir.path());
        const Result r = draft(c.args);
        EXPECT_EQ(r.status, 2) << r.err;
        for (const std::string& name : c.told)
            EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
        EXPECT_EQ(snapshot(caseDir.path()), before);
        fs::current_path(dir.path());
    }
}

// "-" is standard output (the summary goes to standard error then), and a
// device, a FIFO or a link to one is written to as it is, never replaced.
TEST_F(DraftPaths, AStreamIsWrittenToAsItIs) {
    {
        SCOPED_TRACE("-");
        const Result r = draft({"--csv", "-"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, readWholeFile("PICKS.CSV"));
        EXPECT_NE(r.err.find("Drafted 135 picks"), std::string::npos) << r.err;
    }
    {
        SCOPED_TRACE("a device and a link to it");
        fs::create_symlink("/dev/null", "null.csv");
        const Result r = draft({"--csv", "/dev/null", "--json", "null.csv"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("Drafted 135 picks"), std::string::npos) << r.out;
        EXPECT_TRUE(fs::is_symlink("null.csv"));
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
    }
    {
        SCOPED_TRACE("a FIFO");
        ASSERT_EQ(::mkfifo("picks.fifo", 0600), 0);
        // Read to the end as the draft writes, as a program at the other end would.
        std::string got;
        std::thread reader([&] {
            const int fd = ::open("picks.fifo", O_RDONLY);
            char block[4096];
            for (ssize_t n; fd >= 0 && (n = ::read(fd, block, sizeof block)) > 0;)
                got.append(block, static_cast<std::size_t>(n));
            if (fd >= 0) ::close(fd);
        });
        const Result r = draft({"--json", "picks.fifo"});
        reader.join();
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.rfind("{\n", 0), 0u) << got.substr(0, 40);
        EXPECT_EQ(got.back(), '\n');
        EXPECT_TRUE(fs::is_fifo("picks.fifo"));
    }
}

// A DIR that holds a file the draft writes is refused, unless --force, and
// a refused draft leaves DIR as it was: a folder it made is gone again.
TEST_F(DraftPaths, OutputIntoAFolderHoldingADraftIsRefusedUnlessForced) {
    for (const char* name : {"GEN.LGE", "GEN.PYR", "PICKS.TXT", "PICKS.CSV"}) {
        SCOPED_TRACE(name);
        TempDir into;
        writeBytes(into.file(name), "mine");
        writeBytes(into.file("notes.txt"), "kept");
        const auto before = snapshot(into.path());
        const Result refused = draft({"--output", into.path()});
        EXPECT_EQ(refused.status, 2) << refused.err;
        EXPECT_NE(refused.err.find(into.file(name)), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
        EXPECT_EQ(snapshot(into.path()), before);

        const Result forced = draft({"--output", into.path(), "--force"});
        ASSERT_EQ(forced.status, 0) << forced.err;
        EXPECT_NE(readWholeFile(into.file(name)), "mine");
        EXPECT_EQ(readWholeFile(into.file("notes.txt")), "kept");
    }
    {
        SCOPED_TRACE("a refused draft into a new folder");
        writeBytes("BAD.DPR", "short");
        const auto before = snapshot(dir.path());
        const Result r = draft({"--output", "new/deeper", "--profile", "2=BAD.DPR"});
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(snapshot(dir.path()), before);
    }
    EXPECT_EQ(draft({"--force"}).status, 2);
}

// A mock draft leaves the original's folder as it was, writes no backup of
// its copy, and commits once: four files written, then flushed; the commit
// record written, flushed, renamed into place and its folder flushed; the
// four renamed, and the one folder flushed.
TEST_F(DraftPaths, OutputDraftCommitsOnceWithNoBackup) {
    const auto before = snapshot(dir.path());
    FailingFileOps counting;
    const Result r = draft({"--output", "mock"}, counting);
    ASSERT_EQ(r.status, 0) << r.err;
    auto after = snapshot(dir.path());
    for (const char* name :
         {"mock", "mock/GEN.LGE", "mock/GEN.PYR", "mock/PICKS.TXT", "mock/PICKS.CSV"})
        EXPECT_EQ(after.erase(name), 1u) << name;
    EXPECT_EQ(after, before);
    EXPECT_EQ(readWholeFile("mock/GEN.PYR"), readWholeFile("GEN.PYR"));
    EXPECT_EQ(counting.calls(FailingFileOps::Call::Rename), 5);
    EXPECT_EQ(counting.calls(FailingFileOps::Call::Flush), 7);
    EXPECT_FALSE(fileExists("mock/GEN.CMT"));
    EXPECT_NE(r.out.find("GEN.LGE is untouched"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("backup"), std::string::npos) << r.out;
}

mode_t bitsOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Every file made from the league takes its permission bits, whatever the
// umask, and the league keeps its own; a mock draft's copies take their
// originals'.
TEST_F(DraftPaths, FilesMadeFromTheLeagueTakeItsBits) {
    const mode_t umask = ::umask(022);
    for (const mode_t bits : {0600, 0640, 0604, 0664}) {
        SCOPED_TRACE(bits);
        for (const char* name : {"GEN.BAK", "PICKS.TXT", "PICKS.CSV", "x.csv", "x.json"})
            fs::remove(name);
        writeBytes("PICKS.TXT", "an older report, 0644");
        ASSERT_EQ(::chmod("GEN.LGE", bits), 0);
        ASSERT_EQ(::chmod("GEN.PYR", 0640), 0);
        const Result r = draft({"--csv", "x.csv", "--json", "x.json"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(bitsOf("GEN.LGE"), bits);
        for (const char* name : {"GEN.BAK", "PICKS.TXT", "PICKS.CSV", "x.csv", "x.json"})
            EXPECT_EQ(bitsOf(name), bits) << name;
        fs::remove_all("mock");
        ASSERT_EQ(draft({"--output", "mock"}).status, 0);
        for (const char* name : {"mock/GEN.LGE", "mock/PICKS.TXT", "mock/PICKS.CSV"})
            EXPECT_EQ(bitsOf(name), bits) << name;
        EXPECT_EQ(bitsOf("mock/GEN.PYR"), 0640u);
        // The original went back to what it was before the draft above.
        ASSERT_EQ(::rename("GEN.BAK", "GEN.LGE"), 0);
    }
    ::umask(umask);
}

// A file replaced keeps its owner, group and extended attributes; a new
// one belongs to whoever drafts. Root may give any owner; others only keep
// what they may.
TEST_F(DraftPaths, AReplacedFileKeepsItsOwnerGroupAndAttributes) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving files to other owners needs root";
    writeBytes("PICKS.TXT", "an older report");
    const struct {
        const char* name;
        uid_t owner;
        gid_t group;
    } rows[] = {{"GEN.LGE", 65534, 65534}, {"PICKS.TXT", 65533, 100}, {"PICKS.CSV", 0, 0}};
    for (const auto& row : rows)
        if (fs::exists(row.name)) {
            ASSERT_EQ(::chown(row.name, row.owner, row.group), 0);
        }
    const bool attributes =
        ::setxattr("GEN.LGE", "user.zandrel", "kept", 4, 0) == 0 || errno != ENOTSUP;
    const Result r = draft({});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        struct stat st {};
        ASSERT_EQ(::stat(row.name, &st), 0);
        EXPECT_EQ(st.st_uid, row.owner);
        EXPECT_EQ(st.st_gid, row.group);
    }
    if (attributes) {
        char value[16] = {};
        EXPECT_EQ(::getxattr("GEN.LGE", "user.zandrel", value, sizeof value), 4);
        EXPECT_STREQ(value, "kept");
    }
}

// Another name of the league keeps the league before the draft, and the
// summary says so.
TEST_F(DraftPaths, ALeaguesOtherHardLinksAreTold) {
    const std::string before = readWholeFile("GEN.LGE");
    fs::create_hard_link("GEN.LGE", "OTHER.LGE");
    const Result r = draft({});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("the league's 1 other hard link no longer share the drafted file"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(readWholeFile("OTHER.LGE"), before);
    EXPECT_NE(readWholeFile("GEN.LGE"), before);
    EXPECT_EQ(draft({}).out.find("hard link"), std::string::npos);
}

}  // namespace

}  // namespace zandrel
