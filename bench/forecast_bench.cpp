// The availability forecast of the Player Evaluation screen: 200 seeded
// continuations of a 28-team draft from a human turn to the team's next,
// on one core. Its target is 150 ms, the time before the figures show.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_dir.h"
#include "engine/forecast/availability_forecast.h"
#include "engine/run/draft_run.h"
#include "support/generated_league.h"

namespace zandrel {

namespace {

// Keeps the forecast setups of team 1's turns and follows its profile.
class SetupRecorder : public PickSource {
  public:
    std::vector<ForecastSetup> setups;
    PickAnswer choosePick(const HumanTurn& turn) override {
        setups.push_back(forecastSetupFor(*turn.run, turn));
        return PickAnswer::followProfile();
    }
};

// range(0): the round of team 1's turn; range(1): 1 for a snake draft (team
// 1 first in the order: the other 27 teams twice before its next turn).
void BM_AvailabilityForecast(benchmark::State& state) {
    constexpr int kTeams = 28;
    const int round = static_cast<int>(state.range(0));
    BenchDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), kTeams, 2024);
    DraftSettings settings = benchDraftSettings(gen, kTeams, dir.path());
    settings.draftType = state.range(1) != 0 ? DraftType::Snake : DraftType::Standard;
    for (int t = 1; t <= kTeams; ++t)
        if (settings.draftInfo[static_cast<std::size_t>(t)].draftPosition == 1)
            settings.draftInfo[static_cast<std::size_t>(t)].owner = Owner::Human;
    generated::OpenFiles files(gen);
    NullProgress progress;
    DraftObserver quiet;
    SetupRecorder recorder;
    DraftRun run(files.league, files.players, settings, quiet, progress, &recorder);
    run.keepInMemory();
    run.prepare();
    run.runRounds();
    const ForecastSetup& setup = recorder.setups.at(static_cast<std::size_t>(round - 1));
    for (auto _ : state) benchmark::DoNotOptimize(forecastAvailability(setup));
    state.counters["turns_before"] = static_cast<double>(setup.turnsBefore.size());
}
BENCHMARK(BM_AvailabilityForecast)
    ->Args({1, 1})
    ->Args({21, 1})
    ->Args({35, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

// The plain walk the fast one is held to, for the figure it buys.
void BM_AvailabilityForecastReference(benchmark::State& state) {
    constexpr int kTeams = 28;
    BenchDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), kTeams, 2024);
    DraftSettings settings = benchDraftSettings(gen, kTeams, dir.path());
    settings.draftType = DraftType::Snake;
    for (int t = 1; t <= kTeams; ++t)
        if (settings.draftInfo[static_cast<std::size_t>(t)].draftPosition == 1)
            settings.draftInfo[static_cast<std::size_t>(t)].owner = Owner::Human;
    generated::OpenFiles files(gen);
    NullProgress progress;
    DraftObserver quiet;
    SetupRecorder recorder;
    DraftRun run(files.league, files.players, settings, quiet, progress, &recorder);
    run.keepInMemory();
    run.prepare();
    run.runRounds();
    const ForecastSetup& setup = recorder.setups.front();
    for (auto _ : state) benchmark::DoNotOptimize(forecastAvailabilityReference(setup));
}
BENCHMARK(BM_AvailabilityForecastReference)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace zandrel
