// What every pick costs after the choice, in text: its row of PICKS.CSV and
// its reason sentence, on the picks of a whole generated draft.
#include <benchmark/benchmark.h>

#include "bench_dir.h"
#include "engine/decisions/pick_reason.h"
#include "engine/outputs/picks_csv.h"
#include "engine/run/draft_run.h"
#include "support/generated_league.h"

namespace zandrel {

namespace {

// A snake draft of the generated league, made in memory.
std::vector<DraftPick> draftedPicks(int teams) {
    BenchDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), teams, 2024);
    const DraftSettings settings = benchDraftSettings(gen, teams, dir.path());
    NullProgress progress;
    DraftObserver quiet;
    generated::OpenFiles files(gen);
    // Written into the bench folder: a draft in memory makes no reasons.
    DraftRun run(files.league, files.players, settings, quiet, progress);
    run.run();
    return run.picks();
}

void perPick(benchmark::State& state, std::size_t picks) {
    state.counters["per_pick_ns"] = benchmark::Counter(
        static_cast<double>(picks) * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PicksCsv(benchmark::State& state) {
    const std::vector<DraftPick> picks = draftedPicks(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(picksCsv(picks));
    perPick(state, picks.size());
}
BENCHMARK(BM_PicksCsv)->Arg(28)->Arg(111)->Unit(benchmark::kMicrosecond);

// The sentences of a draft's computer picks: each pick's place and score,
// the better-ranked players passed over as a deep draft has them.
void BM_PickReasons(benchmark::State& state) {
    std::vector<PickReason> reasons;
    for (const DraftPick& pick : draftedPicks(28)) {
        PickReason why;
        why.rank = pick.rank;
        why.score = pick.score;
        why.taken = pick.rank > 1 ? pick.rank - 1 - pick.number % 2 : 0;
        if (why.taken < pick.rank - 1) {
            why.filled = 1;
            why.filledPositions = {pick.shortLabel};
        }
        reasons.push_back(why);
    }
    for (auto _ : state) {
        for (const PickReason& why : reasons) benchmark::DoNotOptimize(profilePickReason(why));
    }
    perPick(state, reasons.size());
}
BENCHMARK(BM_PickReasons)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace zandrel
