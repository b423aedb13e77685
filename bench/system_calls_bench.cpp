// The system calls of a whole shell draft, `zandrel draft GEN.LGE
// --default-profile PROF1.DPR --snake` run by the real binary under strace,
// on generated leagues: those from main to the exit, the memory calls among
// them, and the dynamic loader's before main. The time is strace's as much
// as the draft's; the counters are the figures.
#include <benchmark/benchmark.h>

#include "bench_dir.h"
#include "support/generated_league.h"
#include "support/system_call_trace.h"

namespace zandrel {

namespace {

void BM_ShellDraftSystemCalls(benchmark::State& state) {
    if (!systemcalls::straceWorks()) {
        state.SkipWithError("strace is not installed or cannot trace");
        return;
    }
    const int teams = static_cast<int>(state.range(0));
    systemcalls::Count count;
    for (auto _ : state) {
        state.PauseTiming();
        BenchDir dir;
        generated::writeLeague(dir.path(), teams, 2024);
        state.ResumeTiming();
        count = systemcalls::traceRun(
            ZANDREL_BINARY, dir.path(),
            {"draft", "GEN.LGE", "--default-profile", "PROF1.DPR", "--snake"});
    }
    state.counters["calls_after_main"] = count.afterMain;
    state.counters["memory_calls"] = count.memory;
    state.counters["calls_before_main"] = count.beforeMain;
}
BENCHMARK(BM_ShellDraftSystemCalls)
    ->Arg(2)
    ->Arg(28)
    ->Arg(111)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace zandrel
