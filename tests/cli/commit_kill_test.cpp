// A draft's files land together: the real binary killed (or its call
// failed) at every rename and unlink of its commit, then the league opened
// with `zandrel teams`, leaves every file of the draft all as before or all
// as after, and nothing of the commit behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "files/binary_file.h"
#include "support/generated_league.h"
#include "support/league_builder.h"
#include "support/shell_run.h"
#include "support/system_call_trace.h"

namespace zandrel {

namespace {

namespace fs = std::filesystem;

// Every file under a folder, by its path inside it.
using Tree = std::map<std::string, std::string>;

Tree treeOf(const std::string& root) {
    Tree tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        tree[name] = entry.is_directory() ? std::string("<folder>") : readWholeFile(entry.path());
    }
    return tree;
}

void restore(const std::string& root, const Tree& tree) {
    for (const auto& entry : fs::directory_iterator(root)) fs::remove_all(entry.path());
    for (const auto& [name, bytes] : tree) {
        if (bytes == "<folder>")
            fs::create_directories(root + "/" + name);
        else
            writeBytes(root + "/" + name, bytes);
    }
}

std::string quoted(const std::string& word) { return "'" + word + "'"; }

// One program that commits a draft, and the files its commit writes.
struct CommitPath {
    const char* name;
    // Makes the folder as the draft finds it (an earlier draft's files).
    std::function<void(const std::string& folder)> before;
    std::string command;             // run in the folder
    std::string league;              // what `teams` opens afterwards
    std::vector<std::string> files;  // the files that land together
};

void PrintTo(const CommitPath& path, std::ostream* out) { *out << path.name; }

std::string binary() { return quoted(ZANDREL_BINARY); }

const std::string kProfile = " --default-profile PROF1.DPR";

ShellRun inFolder(const std::string& folder, const std::string& command) {
    return runShell("cd " + quoted(folder) + " && export ASAN_OPTIONS=detect_leaks=0 && { " +
                    command + "; } </dev/null");
}

// The calls of `call` a run makes, each as strace shows it.
std::vector<std::string> callsMade(const std::string& folder, const std::string& command,
                                   const std::string& call) {
    const std::string trace = folder + "/../trace.out";
    inFolder(folder, "strace -f -qq -o " + quoted(trace) + " -e trace=" + call + " " + command);
    std::istringstream text(readWholeFile(trace));
    std::vector<std::string> calls;
    for (std::string line; std::getline(text, line);)
        if (line.find(" " + call + "(") != std::string::npos) calls.push_back(line);
    fs::remove(trace);
    return calls;
}

int callsOf(const std::string& folder, const std::string& command, const std::string& call) {
    return static_cast<int>(callsMade(folder, command, call).size());
}

struct Outcome {
    int tried = 0;
    int mixed = 0;
    int leftBehind = 0;
};

// The state of the path's files: "before", "after" or "mixed".
std::string stateOf(const Tree& now, const Tree& before, const Tree& after,
                    const std::vector<std::string>& files) {
    std::set<std::string> seen;
    for (const std::string& file : files) {
        const auto at = now.find(file);
        const std::optional<std::string> bytes =
            at == now.end() ? std::nullopt : std::optional<std::string>(at->second);
        auto is = [&](const Tree& tree) {
            const auto in = tree.find(file);
            return in == tree.end() ? !bytes : bytes && *bytes == in->second;
        };
        if (is(after))
            seen.insert("after");
        else if (is(before))
            seen.insert("before");
        else
            seen.insert("neither");
    }
    return seen.size() == 1 ? *seen.begin() : "mixed";
}

class CommitKill : public ::testing::TestWithParam<CommitPath> {};

TEST_P(CommitKill, EveryFileIsAllBeforeOrAllAfterOnceTheLeagueIsOpened) {
    if (!systemcalls::straceWorks()) GTEST_SKIP() << "strace cannot trace here";
    const CommitPath& path = GetParam();
    TempDir dir;
    const std::string root = dir.file("league");
    fs::create_directory(root);
    generated::writeLeague(root, 3, 23, 1);
    path.before(root);
    const Tree before = treeOf(root);
    ShellRun clean = inFolder(root, path.command);
    ASSERT_EQ(clean.status, 0) << clean.err;
    const Tree after = treeOf(root);
    ASSERT_EQ(stateOf(after, before, after, path.files), "after");
    for (const std::string& file : path.files)
        ASSERT_NE(before.count(file) ? before.at(file) : "", after.at(file)) << file;

    std::map<std::string, Outcome> outcomes;
    for (const char* call : {"rename", "unlink"}) {
        restore(root, before);
        const int calls = callsOf(root, path.command, call);
        ASSERT_GT(calls, 0) << call;
        for (const char* fault : {"signal=KILL", "error=EIO"}) {
            Outcome& outcome = outcomes[std::string(call) + ":" + fault];
            for (int n = 1; n <= calls; ++n) {
                SCOPED_TRACE(std::string(call) + " " + std::to_string(n) + " of " +
                             std::to_string(calls) + ", " + fault);
                restore(root, before);
                inFolder(root, "strace -f -qq -o /dev/null -e inject=" + std::string(call) + ":" +
                                   fault + ":when=" + std::to_string(n) + " " + path.command +
                                   " >/dev/null 2>&1");
                bool recordLeft = false;
                for (const auto& [name, bytes] : treeOf(root)) recordLeft |= name.ends_with(".CMT");
                const ShellRun opened = inFolder(root, binary() + " teams " + path.league);
                EXPECT_EQ(opened.status, 0) << opened.err;
                // Finishing is said, in one line.
                if (recordLeft) {
                    EXPECT_NE(opened.err.find("zandrel teams: finished the draft's files of "),
                              std::string::npos)
                        << opened.err;
                    EXPECT_EQ(std::count(opened.err.begin(), opened.err.end(), '\n'), 1)
                        << opened.err;
                }
                const Tree now = treeOf(root);
                ++outcome.tried;
                const std::string state = stateOf(now, before, after, path.files);
                if (state == "mixed" || state == "neither") {
                    ++outcome.mixed;
                    ADD_FAILURE() << "the files are " << state << "\n" << opened.err;
                }
                // The record is gone: the commit is over. (A temporary file
                // of the killed program is the next draft's to remove.)
                for (const auto& [name, bytes] : now) {
                    if (name.ends_with(".CMT")) {
                        ++outcome.leftBehind;
                        ADD_FAILURE() << "left behind: " << name;
                    }
                }
            }
        }
    }
    for (const auto& [fault, outcome] : outcomes)
        std::cout << "[ figures  ] " << path.name << " " << fault << ": " << outcome.tried
                  << " points, " << outcome.mixed << " mixed, " << outcome.leftBehind
                  << " left behind\n";
}

// A play killed at each rename and unlink it makes, then the same command
// run again: it ends with exit 0, the draft's files (the export among them)
// as a play made straight through leaves them, no journal, and no second
// draft (no numbered backup).
TEST(PlayKilledAtItsEnd, FinishesWhenTheSameCommandIsRunAgain) {
    if (!systemcalls::straceWorks()) GTEST_SKIP() << "strace cannot trace here";
    TempDir dir;
    const std::string root = dir.file("league");
    fs::create_directory(root);
    generated::writeLeague(root, 3, 29, 1);
    const std::string command =
        binary() + " play GEN.LGE --default-profile PROF1.DPR --csv x.csv --json x.json";
    const Tree before = treeOf(root);
    const ShellRun clean = inFolder(root, command);
    ASSERT_EQ(clean.status, 0) << clean.err;
    const Tree after = treeOf(root);
    int tried = 0;
    for (const char* call : {"rename", "unlink"}) {
        restore(root, before);
        const std::vector<std::string> made = callsMade(root, command, call);
        // Once the journal is removed the draft is over, as after any play
        // that completed: running the command again is a new draft.
        int calls = static_cast<int>(made.size());
        for (int k = 0; k < static_cast<int>(made.size()); ++k)
            if (made[static_cast<std::size_t>(k)].find("(\"GEN.JRN\")") != std::string::npos)
                calls = k + 1;
        ASSERT_GT(calls, 0);
        for (int n = 1; n <= calls; ++n) {
            SCOPED_TRACE(std::string(call) + " " + std::to_string(n) + " of " +
                         std::to_string(calls));
            restore(root, before);
            inFolder(root, "strace -f -qq -o /dev/null -e inject=" + std::string(call) +
                               ":signal=KILL:when=" + std::to_string(n) + " " + command +
                               " >/dev/null 2>&1");
            const ShellRun again = inFolder(root, command + " >/dev/null");
            ++tried;
            EXPECT_EQ(again.status, 0) << again.err;
            const Tree now = treeOf(root);
            for (const char* file :
                 {"GEN.LGE", "GEN.BAK", "PICKS.TXT", "PICKS.CSV", "x.csv", "x.json"}) {
                ASSERT_TRUE(now.count(file)) << file;
                EXPECT_EQ(now.at(file), after.at(file)) << file;
            }
            for (const auto& [name, bytes] : now)
                EXPECT_TRUE(after.count(name)) << "left behind: " << name;
        }
    }
    std::cout << "[ figures  ] play killed at its end, then run again: " << tried << " points\n";
}

// Two drafts that write their report pairs into one folder: the first is
// held up between its PICKS.TXT and its PICKS.CSV, and the second runs its
// whole commit in that while. Its pair waits for the first's and stands,
// never PICKS.TXT of one beside PICKS.CSV of the other; each summary names
// its own league. Two leagues, and two hard links of one league drafted
// with other settings.
TEST(ReportPair, TwoDraftsIntoOneFolderWriteTheirPairsOneAfterTheOther) {
    if (!systemcalls::straceWorks()) GTEST_SKIP() << "strace cannot trace here";
    for (const bool hardLink : {false, true}) {
        SCOPED_TRACE(hardLink ? "two hard links of one league" : "two leagues");
        TempDir dir;
        const std::string root = dir.file("league");
        fs::create_directory(root);
        generated::writeLeague(root, 3, 31, 1, "ONE");
        if (hardLink)
            fs::create_hard_link(root + "/ONE.LGE", root + "/TWO.LGE");
        else
            generated::writeLeague(root, 3, 37, 1, "TWO");
        if (hardLink) fs::copy_file(root + "/ONE.PYR", root + "/TWO.PYR");
        writeBytes(root + "/PICKS.TXT", "an earlier report\r\n");
        const std::string one = binary() + " draft ONE.LGE" + kProfile;
        const std::string two = binary() + " draft TWO.LGE" + kProfile + " --variance 1 --seed 5";
        const Tree before = treeOf(root);
        // The folder as before, the hard link a link again.
        auto reset = [&] {
            restore(root, before);
            if (!hardLink) return;
            fs::remove(root + "/TWO.LGE");
            fs::create_hard_link(root + "/ONE.LGE", root + "/TWO.LGE");
        };
        // Each pair as its draft alone writes it.
        auto pairOf = [&](const std::string& command) {
            reset();
            const ShellRun alone = inFolder(root, command);
            EXPECT_EQ(alone.status, 0) << alone.err;
            return std::pair(readWholeFile(root + "/PICKS.TXT"),
                             readWholeFile(root + "/PICKS.CSV"));
        };
        const auto onePair = pairOf(one), twoPair = pairOf(two);
        ASSERT_NE(onePair.first, twoPair.first);
        ASSERT_NE(onePair.second, twoPair.second);
        reset();
        const std::vector<std::string> renames = callsMade(root, two, "rename");
        int csvRename = 0;
        for (std::size_t k = 0; k < renames.size(); ++k)
            if (renames[k].find("/PICKS.CSV\")") != std::string::npos)
                csvRename = static_cast<int>(k) + 1;
        ASSERT_GT(csvRename, 0);

        reset();
        const ShellRun both = inFolder(
            root, "(strace -f -qq -o /dev/null -e inject=rename:delay_enter=1500000:when=" +
                      std::to_string(csvRename) + " " + two +
                      " >two.out 2>&1; echo $? >two.status) & "
                      "while grep -q earlier PICKS.TXT; do sleep 0.01; done; " +
                      one + " >one.out 2>&1; echo $? >one.status; wait");
        EXPECT_EQ(both.status, 0) << both.err;
        EXPECT_EQ(readWholeFile(root + "/two.status"), "0\n") << readWholeFile(root + "/two.out");
        EXPECT_NE(readWholeFile(root + "/two.out").find("into TWO.LGE; report"), std::string::npos);
        if (hardLink) {
            // One league file: the second draft of it is refused at once,
            // and the first one's pair stands.
            EXPECT_EQ(readWholeFile(root + "/one.status"), "1\n");
            EXPECT_NE(readWholeFile(root + "/one.out").find("This League Is Being Drafted"),
                      std::string::npos)
                << readWholeFile(root + "/one.out");
            EXPECT_EQ(readWholeFile(root + "/PICKS.TXT"), twoPair.first);
            EXPECT_EQ(readWholeFile(root + "/PICKS.CSV"), twoPair.second);
            continue;
        }
        EXPECT_EQ(readWholeFile(root + "/one.status"), "0\n") << readWholeFile(root + "/one.out");
        EXPECT_EQ(readWholeFile(root + "/PICKS.TXT"), onePair.first)
            << "PICKS.TXT is not the later draft's";
        EXPECT_EQ(readWholeFile(root + "/PICKS.CSV"), onePair.second)
            << "PICKS.CSV is not the later draft's";
        EXPECT_NE(readWholeFile(root + "/one.out").find("into ONE.LGE; report"), std::string::npos);
    }
}

// A commit left unfinished in a folder the reader may not write: `teams`
// says so and changes nothing; the league's owner then finishes it.
TEST(UnfinishedCommit, IsToldAndLeftWhereTheFolderCannotBeWritten) {
    if (!systemcalls::straceWorks()) GTEST_SKIP() << "strace cannot trace here";
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to read the league as another user";
    TempDir dir;
    const std::string root = dir.file("league");
    fs::create_directory(root);
    generated::writeLeague(root, 3, 41, 1);
    const std::string command = binary() + " draft GEN.LGE" + kProfile;
    const std::vector<std::string> renames = callsMade(root, command, "rename");
    ASSERT_FALSE(renames.empty());
    restore(root, {});
    generated::writeLeague(root, 3, 41, 1);
    // Killed at its last rename, the league's: the record names it.
    inFolder(root, "strace -f -qq -o /dev/null -e inject=rename:signal=KILL:when=" +
                       std::to_string(renames.size()) + " " + command + " >/dev/null 2>&1");
    const Tree stopped = treeOf(root);
    ASSERT_TRUE(stopped.count("GEN.CMT"));
    fs::permissions(dir.path(), fs::perms(0755));
    fs::permissions(root, fs::perms(0755));
    const ShellRun reader = inFolder(
        root, "setpriv --reuid=65534 --regid=65534 --clear-groups " + binary() + " teams GEN.LGE");
    EXPECT_EQ(reader.status, 0) << reader.err;
    EXPECT_NE(reader.err.find("is unfinished and cannot be finished here"), std::string::npos)
        << reader.err;
    EXPECT_EQ(treeOf(root), stopped);
    const ShellRun owner = inFolder(root, binary() + " teams GEN.LGE");
    EXPECT_EQ(owner.status, 0) << owner.err;
    EXPECT_NE(owner.err.find("finished the draft's files"), std::string::npos) << owner.err;
    EXPECT_FALSE(fs::exists(root + "/GEN.CMT"));
}

void plantOldReports(const std::string& folder) {
    writeBytes(folder + "/PICKS.TXT", "an earlier report\r\n");
    writeBytes(folder + "/PICKS.CSV", "an,earlier,table\r\n");
    writeBytes(folder + "/x.csv", "an,earlier,export\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CommitKill,
    ::testing::Values(CommitPath{"in place with --csv",
                                 plantOldReports,
                                 binary() + " draft GEN.LGE" + kProfile + " --csv x.csv",
                                 "GEN.LGE",
                                 {"GEN.LGE", "PICKS.TXT", "PICKS.CSV", "x.csv"}},
                      CommitPath{"--output DIR --force over an earlier draft",
                                 [](const std::string& folder) {
                                     const ShellRun earlier = inFolder(
                                         folder, binary() + " draft GEN.LGE" + kProfile +
                                                     " --output out --variance 1 --seed 7");
                                     if (earlier.status != 0) throw std::runtime_error(earlier.err);
                                 },
                                 binary() + " draft GEN.LGE" + kProfile + " --output out --force",
                                 "out/GEN.LGE",
                                 {"out/GEN.LGE", "out/PICKS.TXT", "out/PICKS.CSV"}},
                      CommitPath{"play with --csv",
                                 plantOldReports,
                                 binary() + " play GEN.LGE" + kProfile + " --csv x.csv",
                                 "GEN.LGE",
                                 {"GEN.LGE", "PICKS.TXT", "PICKS.CSV", "x.csv"}}),
    [](const ::testing::TestParamInfo<CommitPath>& info) {
        return std::string(info.index == 0   ? "InPlaceWithCsv"
                           : info.index == 1 ? "OutputForceOverAnEarlierDraft"
                                             : "PlayWithCsv");
    });

}  // namespace

}  // namespace zandrel
