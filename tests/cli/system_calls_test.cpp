// A whole shell draft costs the same number of system calls whatever the
// league's size, so none grows with the teams or the picks: the real binary
// traced by strace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/binary_file.h"
#include "support/generated_league.h"
#include "support/league_builder.h"
#include "support/system_call_trace.h"

namespace zandrel {

namespace {

// A second profile file costs its open, its read and its close, and its
// looks: as it is read, and as it is told apart from the files the draft writes.
constexpr int kCallsOfAProfile = 7;

// The calls that read and write the files and the standard streams. Those
// that map memory are left out: how much a draft takes grows with the league,
// and the allocator decides how often it asks.
int fileCalls(const systemcalls::Count& count) {
    return count.afterMain - count.memory - count.probes;
}

std::string calls(const systemcalls::Count& count) {
    std::string text;
    for (const auto& [name, n] : count.byName) text += " " + name + " " + std::to_string(n);
    return text;
}

TEST(ShellDraftSystemCalls, AreTheSameForTwoTeamsAndForTheMostALeagueHolds) {
    if (!systemcalls::straceWorks()) GTEST_SKIP() << "strace is not installed or cannot trace";
    struct Case {
        const char* label;
        int teams;
        std::vector<std::string> more;  // words after the common ones
    };
    const Case cases[] = {
        {"2 teams", 2, {}},
        {"111 teams", 111, {}},
        {"111 teams, one with a profile of its own", 111, {"--profile", "1=PROF2.DPR"}},
    };
    std::vector<systemcalls::Count> counts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        generated::writeLeague(dir.path(), c.teams, 7);
        std::vector<std::string> words = {"draft", "GEN.LGE", "--default-profile", "PROF1.DPR",
                                          "--snake"};
        words.insert(words.end(), c.more.begin(), c.more.end());
        counts.push_back(systemcalls::traceRun(ZANDREL_BINARY, dir.path(), words));
        EXPECT_TRUE(fileExists(dir.file("PICKS.TXT")));
        EXPECT_TRUE(fileExists(dir.file("GEN.BAK")));
        EXPECT_GT(fileCalls(counts.back()), 0);
    }
    EXPECT_EQ(fileCalls(counts[1]), fileCalls(counts[0]))
        << "2 teams:" << calls(counts[0]) << "\n111 teams:" << calls(counts[1]);
    EXPECT_EQ(fileCalls(counts[2]), fileCalls(counts[0]) + kCallsOfAProfile)
        << "one profile:" << calls(counts[0]) << "\ntwo:" << calls(counts[2]);
}

TEST(SystemCallTrace, CountsFromMainsFirstCallAndTellsMemoryAndProbesApart) {
    const std::string trace =
        "100 execve(\"/bin/zandrel\", [\"zandrel\"], 0x7ffd /* 3 vars */) = 0\n"
        "100 brk(NULL)                               = 0x5555\n"
        "100 rt_sigaction(SIGXFSZ, {sa_handler=SIG_IGN}, NULL, 8) = 0\n"
        "100 mmap(NULL, 8192, PROT_READ, MAP_PRIVATE, -1, 0) = 0x7f00\n"
        "100 pipe2([5, 6], 0)                  = 0\n"
        "100 write(6, \"\\0\", 16) = 16\n"
        "100 close(5)                          = 0\n"
        "100 close(6)                          = 0\n"
        "100 openat(AT_FDCWD, \"GEN.LGE\", O_RDWR) = 5\n"
        "100 read(5,  <unfinished ...>\n"
        "100 --- SIGWINCH {si_signo=SIGWINCH} ---\n"
        "100 <... read resumed>\"\", 10) = 0\n"
        "100 close(5)                          = 0\n"
        "100 exit_group(0)                     = ?\n"
        "100 +++ exited with 0 +++\n";
    const systemcalls::Count count = systemcalls::countTrace(trace);
    EXPECT_EQ(count.beforeMain, 2);
    EXPECT_EQ(count.afterMain, 10);
    EXPECT_EQ(count.memory, 1);
    EXPECT_EQ(count.probes, 4);
    EXPECT_EQ(count.byName.at("close"), 3);
    EXPECT_EQ(count.own(), systemcalls::kSanitized ? 5 : 10);
    EXPECT_THROW(systemcalls::countTrace("100 brk(NULL) = 0x5555\n"), std::runtime_error);
}

}  // namespace

}  // namespace zandrel
