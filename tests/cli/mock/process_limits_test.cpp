// What the process may use: its control groups' CPU quota and memory limit,
// read from real folders laid out as the kernel lays them out, and its CPU
// affinity, set on a real thread.
#include "cli/mock/process_limits.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#include "cli/mock/mock_drafts.h"
#include "support/generated_league.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

constexpr std::uint64_t kMiB = 1 << 20;

// One file to create before a case runs. The path may name folders that do not exist yet; the loop
// makes them.
struct GroupFile {
    std::string path;  // under the root
    std::string text;
};

TEST(ProcessLimits, TheTightestQuotaAndLimitOfTheGroupsCount) {
    // Each case pairs the text of a process's cgroup file with the files of a mounted hierarchy. A
    // quota divided by its period is rounded up, so 150000 / 100000 gives 2 and 250000 / 100000
    // gives 3. Free memory is the limit less what is in use: 1024 MiB less 256 MiB leaves 768 MiB.
    const struct {
        const char* what;
        std::string selfCgroup;
        std::vector<GroupFile> files;
        // Zero in either field means no limit was found. That is why the case with 5000 bytes used
        // of 1000 expects 1 and not 0: a zero there would read as unlimited memory.
        GroupLimits expected;
    } cases[] = {
        {"v2, no limit", "0::/\n", {{"cpu.max", "max 100000\n"}, {"memory.max", "max\n"}}, {0, 0}},
        {"v2, a quota of one and a half processors: two",
         "0::/\n",
         {{"cpu.max", "150000 100000\n"},
          {"memory.max", "1073741824\n"},
          {"memory.current", "268435456\n"}},
         {2, 768 * kMiB}},
        {"v2, the parent's quota binds the child",
         "0::/job/draft\n",
         {{"job/draft/cpu.max", "400000 100000\n"},
          {"job/cpu.max", "200000 100000\n"},
          {"job/draft/memory.max", "max\n"},
          {"job/memory.max", "536870912\n"},
          {"job/memory.current", "104857600\n"}},
         {2, 412 * kMiB}},
        {"v2, the group's folder not seen (a container): its root",
         "0::/elsewhere/job\n",
         {{"cpu.max", "300000 100000\n"}},
         {3, 0}},
        {"v2 beside v1, the unified hierarchy mounted apart",
         "1:name=systemd:/\n0::/\n",
         {{"unified/cpu.max", "100000 100000\n"}},
         {1, 0}},
        {"v2, more in use than the limit: almost nothing free",
         "0::/\n",
         {{"memory.max", "1000\n"}, {"memory.current", "5000\n"}},
         {0, 1}},
        {"v1, controllers mounted together",
         "4:memory:/job\n2:cpu,cpuacct:/job\n",
         {{"cpu,cpuacct/job/cpu.cfs_quota_us", "250000\n"},
          {"cpu,cpuacct/job/cpu.cfs_period_us", "100000\n"},
          {"memory/job/memory.limit_in_bytes", "209715200\n"},
          {"memory/job/memory.usage_in_bytes", "104857600\n"}},
         {3, 100 * kMiB}},
        {"v1, no quota and the limit written as none",
         "4:memory:/\n1:cpu:/\n",
         {{"cpu/cpu.cfs_quota_us", "-1\n"},
          {"cpu/cpu.cfs_period_us", "100000\n"},
          {"memory/memory.limit_in_bytes", "9223372036854771712\n"},
          {"memory/memory.usage_in_bytes", "1048576\n"}},
         {0, 0}},
        {"unreadable words are no limit",
         "0::/\n",
         {{"cpu.max", "lots 100000\n"}, {"memory.max", "-5\n"}},
         {0, 0}},
    };
    for (const auto& c : cases) {
        // A new root for each case, so that files left by an earlier one cannot supply a limit the
        // case does not mention.
        TempDir root;
        for (const GroupFile& f : c.files) {
            const std::filesystem::path file = std::filesystem::path(root.path()) / f.path;
            // Nested groups such as job/draft need their folders before the file can be written.
            std::filesystem::create_directories(file.parent_path());
            generated::writeFile(file.string(), f.text);
        }
        // Both the root and the cgroup text are passed in, so the limits of the machine running
        // the test play no part in the result.
        const GroupLimits found = readGroupLimits(root.path(), c.selfCgroup);
        EXPECT_EQ(found.processors, c.expected.processors) << c.what;
        EXPECT_EQ(found.memoryFree, c.expected.memoryFree) << c.what;
    }
}

// Runs `body` on a thread that may run on two processors only (the first
// two the process may use); false when the process has fewer.
template <typename Body>
bool onTwoProcessors(Body body) {
    cpu_set_t mine;
    CPU_ZERO(&mine);
    // Process id 0 means the calling thread. A failed call returns false just as too few
    // processors do, and the callers then skip their test.
    if (::sched_getaffinity(0, sizeof mine, &mine) != 0 || CPU_COUNT(&mine) < 2) return false;
    cpu_set_t two;
    CPU_ZERO(&two);
    // Takes the first two processors set in the mask, whatever their numbers: with 3, 5 and 6
    // allowed it picks 3 and 5. Assuming 0 and 1 could ask for processors this thread may not use.
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &mine)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    bool set = false;
    // Linux keeps affinity per thread, so narrowing it on a worker leaves the test's own thread,
    // and the tests after it, as they were. Threads that the body starts inherit the narrow mask.
    std::thread worker([&] {
        set = ::sched_setaffinity(0, sizeof two, &two) == 0;
        // Without the mask the body would measure the wrong thing, so it is not run and the caller
        // hears false.
        if (set) body();
    });
    // The worker writes to locals here and in the caller by reference, so it must have ended
    // before set is read or either function returns.
    worker.join();
    return set;
}

TEST(ProcessLimits, TheAffinityBoundsTheProcessors) {
    int processors = 0;
    if (!onTwoProcessors([&] { processors = processorsAllowed(); }))
        GTEST_SKIP() << "fewer than two processors to choose from";
    // One is accepted as well as two: the mask sets an upper bound, not the exact answer.
    EXPECT_GE(processors, 1);
    EXPECT_LE(processors, 2);
}

// By default zandrel mock runs no more drafts at once than the processors
// it may use, not one per core of the machine.
TEST(ProcessLimits, MockRunsNoMoreWorkersThanItsProcessors) {
    TempDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), 3, 17);
    MockSetup setup;
    setup.leaguePath = gen.leaguePath;
    setup.playerPath = gen.playerPath;
    setup.settings.draftInfo.assign(4, TeamDraftInfo{});
    for (int t = 1; t <= 3; ++t) {
        setup.settings.draftInfo[static_cast<std::size_t>(t)].profilePath = gen.profilePaths[0];
        setup.settings.draftInfo[static_cast<std::size_t>(t)].draftPosition = t;
    }
    setup.settings.variance = 1.0f;
    setup.runs = 12;
    // Declared outside the lambda because the drafts run on the worker thread while the checks run
    // here, after it has been joined.
    MockResult bound, asked;
    if (!onTwoProcessors([&] {
            // Zero workers leaves the number to the program, while 5 asks for it outright. Twelve
            // runs are enough to give each of five workers something to do.
            bound = runMockDrafts(setup, 0);
            asked = runMockDrafts(setup, 5);
        }))
        GTEST_SKIP() << "fewer than two processors to choose from";
    EXPECT_GE(bound.workers, 1);
    EXPECT_LE(bound.workers, 2);
    // --jobs is what the user asked for, whatever the processors.
    EXPECT_EQ(asked.workers, 5);
    ASSERT_EQ(asked.players.size(), bound.players.size());
    // The number of workers may change the speed but not the outcome, so each player's count and
    // pick sum must match between the two results.
    for (std::size_t i = 0; i < asked.players.size(); ++i) {
        EXPECT_EQ(asked.players[i].drafted, bound.players[i].drafted) << i;
        EXPECT_EQ(asked.players[i].pickSum, bound.players[i].pickSum) << i;
    }
}

}  // namespace

}  // namespace zandrel
