// A whole draft without a screen, preparation, 45 rounds and the roster
// ordering, on generated leagues of 45 players per team. The league is put
// back and opened again outside the timing before every run.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "bench_dir.h"
#include "engine/evaluation/talent_evaluation.h"
#include "engine/pool/pool_builder.h"
#include "engine/run/draft_run.h"
#include "files/binary_file.h"
#include "support/generated_league.h"

namespace zandrel {

namespace {

void BM_FullDraft(benchmark::State& state) {
    const int teams = static_cast<int>(state.range(0));
    // Three profiles taken in turn, or (1) a profile of its own for every
    // team: no pass repeats another and no two teams rank alike.
    const bool profileEach = state.range(1) != 0;
    BenchDir dir;
    const generated::League gen =
        generated::writeLeague(dir.path(), teams, 2024, profileEach ? teams : 3);
    const std::string original = readWholeFile(gen.leaguePath);
    const DraftSettings settings = benchDraftSettings(gen, teams, dir.path());
    NullProgress progress;
    DraftObserver quiet;
    int picks = 0;
    double examinedPerPick = 0;
    // The part of the time that is the commit of the files: written,
    // flushed to disk and renamed, which depends on the disk more than on
    // the program.
    std::chrono::duration<double, std::milli> commitTime{0};
    for (auto _ : state) {
        state.PauseTiming();
        generated::writeFile(gen.leaguePath, original);
        generated::OpenFiles files(gen);
        state.ResumeTiming();

        DraftRun run(files.league, files.players, settings, quiet, progress);
        run.prepare();
        run.runRounds();
        examinedPerPick = static_cast<double>(run.decisions().recordsExamined()) /
                          static_cast<double>(std::max(1, run.picksMade()));
        run.orderRosters();
        const auto commitStart = std::chrono::steady_clock::now();
        run.finish();
        commitTime += std::chrono::steady_clock::now() - commitStart;
        picks = run.picksMade();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["picks"] = picks;
    state.counters["examined_per_pick"] = examinedPerPick;
    state.counters["peak_rss_kb"] = static_cast<double>(usage.ru_maxrss);
    state.counters["commit_ms"] =
        commitTime.count() /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
// 111 teams is the most a league file holds. peak_rss_kb is the process's,
// all benchmarks before it included: run one case alone to read it (the
// whole-process figure is BM_ShellDraftProcess's).
BENCHMARK(BM_FullDraft)
    ->ArgNames({"teams", "profile_each"})
    ->Args({2, 0})
    ->Args({8, 0})
    ->Args({28, 0})
    ->Args({111, 0})
    ->Args({28, 1})
    ->Args({111, 1})
    ->Unit(benchmark::kMillisecond);

// The evaluation alone: every team rates and ranks the pool of a generated
// league, each in the order the team before it left, with the profiles
// taken in turn as in the whole draft above. The blocks are kept as the
// draft keeps them; the evaluation file's bytes are made only at a quit.
// What an evaluation of a generated league of `teams` starts from: the pool
// as built and the profiles taken in turn.
struct EvaluationInputs {
    explicit EvaluationInputs(int teams)
        : gen(generated::writeLeague(dir.path(), teams, 2024)),
          files(gen),
          image(files.league.readImage()),
          built(buildPool(image, files.players, false)),
          profiles(static_cast<std::size_t>(teams) + 1),
          names(static_cast<std::size_t>(teams) + 1, "Team") {
        for (int t = 1; t <= teams; ++t)
            profiles[static_cast<std::size_t>(t)] = readProfile(
                gen.profilePaths[static_cast<std::size_t>(t - 1) % gen.profilePaths.size()]);
    }
    BenchDir dir;
    generated::League gen;
    generated::OpenFiles files;
    LeagueImage image;
    DraftPool built;
    std::vector<DraftProfile> profiles;
    std::vector<std::string> names;
};

void BM_Evaluation(benchmark::State& state) {
    const int teams = static_cast<int>(state.range(0));
    const EvaluationInputs in(teams);
    NullProgress progress;
    DraftObserver quiet;
    EvaluationImage file;
    for (auto _ : state) {
        DraftPool pool = in.built;
        evaluateTeams(pool, in.profiles, in.names, 100.0f, file, progress, quiet);
        benchmark::DoNotOptimize(file.rankedEntries(teams));
    }
}
BENCHMARK(BM_Evaluation)->Arg(28)->Arg(111)->Unit(benchmark::kMillisecond);

// The same with variance 1 and a new seed each time, as every run of
// `zandrel mock` evaluates: each team's scores moved by its own noise, so no
// pass repeats another and the moved scores take the radix order.
void BM_VariedEvaluation(benchmark::State& state) {
    const int teams = static_cast<int>(state.range(0));
    const EvaluationInputs in(teams);
    NullProgress progress;
    const std::vector<bool> varied(static_cast<std::size_t>(teams) + 1, true);
    DraftObserver quiet;
    EvaluationImage file;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        DraftPool pool = in.built;
        evaluateTeams(pool, in.profiles, in.names, 100.0f, file, progress, quiet, 1.0f, seed++,
                      varied);
        benchmark::DoNotOptimize(file.rankedEntries(teams));
    }
}
BENCHMARK(BM_VariedEvaluation)->Arg(28)->Arg(111)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace zandrel
