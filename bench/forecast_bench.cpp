// The availability forecast of the Player Evaluation screen and of play's
// lists: 200 continuations of a 28-team draft with variance from a human
// turn to the team's next (each twice: the team taking its recommendation
// and passing him over), on one core. Its target is 25 ms: play works it
// out before it shows the turn.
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
// 1 first in the order: the other 27 teams twice before its next turn);
// range(2): the draft's variance in tenths (0: the future is known, one
// continuation is worked out).
void BM_AvailabilityForecast(benchmark::State& state) {
    constexpr int kTeams = 28;
    const int round = static_cast<int>(state.range(0));
    BenchDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), kTeams, 2024);
    DraftSettings settings = benchDraftSettings(gen, kTeams, dir.path());
    settings.draftType = state.range(1) != 0 ? DraftType::Snake : DraftType::Standard;
    settings.variance = static_cast<float>(state.range(2)) / 10.0f;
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
    for (auto _ : state) benchmark::DoNotOptimize(forecastFigures(setup));
    state.counters["turns_before"] = static_cast<double>(setup.turnsBefore.size());
}
BENCHMARK(BM_AvailabilityForecast)
    ->Args({1, 1, 5})
    ->Args({21, 1, 5})
    ->Args({35, 1, 5})
    ->Args({1, 0, 5})
    ->Args({21, 1, 10})
    ->Args({21, 1, 0})
    ->Unit(benchmark::kMillisecond);

// What play adds before it shows a turn: the setup, with the evaluation of
// the computer's teams before the draft's noise.
void BM_ForecastSetup(benchmark::State& state) {
    constexpr int kTeams = 28;
    BenchDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), kTeams, 2024);
    DraftSettings settings = benchDraftSettings(gen, kTeams, dir.path());
    settings.draftType = DraftType::Snake;
    settings.variance = 0.5f;
    for (int t = 1; t <= kTeams; ++t)
        if (settings.draftInfo[static_cast<std::size_t>(t)].draftPosition == 1)
            settings.draftInfo[static_cast<std::size_t>(t)].owner = Owner::Human;
    generated::OpenFiles files(gen);
    NullProgress progress;
    DraftObserver quiet;
    // Times the setup of the 21st turn, made inside the turn.
    class TimedSetup : public PickSource {
      public:
        benchmark::State* state = nullptr;
        int turns = 0;
        PickAnswer choosePick(const HumanTurn& turn) override {
            if (++turns == 21)
                for (auto _ : *state) benchmark::DoNotOptimize(forecastSetupFor(*turn.run, turn));
            return PickAnswer::followProfile();
        }
    } timed;
    timed.state = &state;
    DraftRun run(files.league, files.players, settings, quiet, progress, &timed);
    run.keepInMemory();
    run.prepare();
    run.runRounds();
}
BENCHMARK(BM_ForecastSetup)->Unit(benchmark::kMillisecond);

// The plain walk the fast one is held to, for the figure it buys.
void BM_AvailabilityForecastReference(benchmark::State& state) {
    constexpr int kTeams = 28;
    BenchDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), kTeams, 2024);
    DraftSettings settings = benchDraftSettings(gen, kTeams, dir.path());
    settings.draftType = DraftType::Snake;
    settings.variance = 0.5f;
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
    for (auto _ : state) benchmark::DoNotOptimize(forecastFiguresReference(setup));
}
BENCHMARK(BM_AvailabilityForecastReference)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace zandrel
