// zandrel mock's work: N drafts of a 28- or 111-team league in memory,
// variance 1, on every core and on one thread. The figures to hold: 1,000
// runs at most 0.25 s at 28 teams and 2 s at 111, on every core. Memory
// stays flat in N: the peak RSS counter shows it.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <thread>

#include "bench_dir.h"
#include "cli/mock/mock_drafts.h"
#include "support/generated_league.h"

namespace zandrel {

namespace {

MockSetup mockSetup(const generated::League& gen, int teams, int runs) {
    MockSetup setup;
    setup.leaguePath = gen.leaguePath;
    setup.playerPath = gen.playerPath;
    setup.settings.draftInfo.resize(static_cast<std::size_t>(teams) + 1);
    for (int t = 1; t <= teams; ++t) {
        setup.settings.draftInfo[static_cast<std::size_t>(t)].profilePath =
            gen.profilePaths[static_cast<std::size_t>(t - 1) % gen.profilePaths.size()];
        setup.settings.draftInfo[static_cast<std::size_t>(t)].draftPosition = t;
    }
    setup.settings.variance = 1.0f;
    setup.runs = runs;
    return setup;
}

void BM_MockDrafts(benchmark::State& state) {
    const int teams = static_cast<int>(state.range(0));
    const int runs = static_cast<int>(state.range(1));
    const int threads = static_cast<int>(state.range(2));
    BenchDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), teams, 2024);
    const MockSetup setup = mockSetup(gen, teams, runs);
    for (auto _ : state) {
        const MockResult result = runMockDrafts(setup, threads);
        benchmark::DoNotOptimize(result.players.data());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_kb"] = static_cast<double>(usage.ru_maxrss);
    state.counters["threads"] = threads > 0 ? threads : std::thread::hardware_concurrency();
}
// Every core (0), then one thread; 100 and 1,000 runs show memory flat in N.
// 1,000 runs of 28 teams on 4 workers: the figure to hold against one
// reference draft (about 18 times a 28-team `zandrel draft --snake
// --output`): within 1.5 of those.
BENCHMARK(BM_MockDrafts)
    ->ArgNames({"teams", "runs", "threads"})
    ->Args({28, 1000, 0})
    ->Args({28, 1000, 4})
    ->Args({111, 1000, 0})
    ->Args({28, 100, 0})
    ->Args({28, 100, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

// The default number of workers when the process may run on two
// processors only (its CPU affinity, as a container or `taskset -c 0,1`
// gives it): two workers, not one per core of the machine, each with a
// draft's memory.
void BM_MockDraftsOnTwoProcessors(benchmark::State& state) {
    const int teams = static_cast<int>(state.range(0));
    cpu_set_t mine, two;
    CPU_ZERO(&mine);
    CPU_ZERO(&two);
    if (::sched_getaffinity(0, sizeof mine, &mine) != 0 || CPU_COUNT(&mine) < 2) {
        state.SkipWithError("fewer than two processors to choose from");
        return;
    }
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &mine)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    BenchDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), teams, 2024);
    const MockSetup setup = mockSetup(gen, teams, static_cast<int>(state.range(1)));
    ::sched_setaffinity(0, sizeof two, &two);
    int workers = 0;
    for (auto _ : state) {
        const MockResult result = runMockDrafts(setup, 0);
        workers = result.workers;
        benchmark::DoNotOptimize(result.players.data());
    }
    ::sched_setaffinity(0, sizeof mine, &mine);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_kb"] = static_cast<double>(usage.ru_maxrss);
    state.counters["workers"] = workers;
}
BENCHMARK(BM_MockDraftsOnTwoProcessors)
    ->ArgNames({"teams", "runs"})
    ->Args({111, 200})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

}  // namespace

}  // namespace zandrel
