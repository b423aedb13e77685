// The window system's speed: one keypress through to the repaint that
// follows, on the busiest window (the profile editor: 112 combo boxes, 28
// scroll bars), start-up to the first painted frame of a window, and a
// Super Fast windowed draft from Start to its completion message.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <set>

#include "bench_dir.h"
#include "files/binary_file.h"
#include "league/league_file.h"
#include "progress/progress_sink.h"
#include "support/generated_league.h"
#include "ui/dialogs/standard_dialogs.h"
#include "ui/forms/app.h"
#include "ui/terminal/headless_backend.h"
#include "ui/terminal/system_clock.h"
#include "windows/app_state.h"
#include "windows/draft/draft_layout.h"
#include "windows/draft/draft_windows.h"
#include "windows/editor/define_layout.h"
#include "windows/main/zandrel_layout.h"

namespace zandrel {

namespace {

void fillEditor(Form& f) {
    for (int i : f.indices("Combo1")) {
        ComboBox& combo = f.comboBox("Combo1", i);
        for (const char* s : {"AC", "AG", "DI", "EN", "HA", "IN", "SP", "ST", "--"})
            combo.addItem(s);
        combo.setListIndex(8);
    }
    for (int r : f.indices("HScroll1")) f.hScroll("HScroll1", r).setMax(200);
}

// Target: under 2 ms a key.
void BM_KeypressToRepaint(benchmark::State& state) {
    HeadlessBackend screen;
    ManualClock clock;
    App app(screen, clock);
    useStandardDialogs(app);
    app.registerForm(defineLayout(), fillEditor);
    Form& editor = app.form("Define");
    editor.show();
    app.flush();
    int k = 0;
    for (auto _ : state) {
        // Right on the focused weight bar: a Change, then the pass's repaint.
        screen.pushKey((k++ & 1) ? Key::Left : Key::Right);
        app.pumpOnce();
        app.flush();
        benchmark::DoNotOptimize(screen.frame());
    }
}
BENCHMARK(BM_KeypressToRepaint)->Unit(benchmark::kMicrosecond);

// Target: under 50 ms from nothing to the first frame.
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessBackend screen;
        ManualClock clock;
        App app(screen, clock);
        useStandardDialogs(app);
        app.registerForm(defineLayout(), fillEditor);
        app.form("Define").show();
        app.flush();
        benchmark::DoNotOptimize(screen.frame());
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMicrosecond);

// Target: at most 40 ms for 28 teams, from the click on Start (the draft's
// checks, the evaluation with its gauge, 45 rounds on the Draft window, the
// rosters ordered) to the first frame of the completion message, on the
// system clock, as the windowed program runs it. The screen is the headless
// one, so the figure is the program's own work; `repaints` counts the frames
// it would send to a terminal.
void BM_SuperFastWindowedDraft(benchmark::State& state) {
    const int teams = static_cast<int>(state.range(0));
    BenchDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), teams, 20240611u, teams);
    const std::string original = readWholeFile(gen.leaguePath);
    std::set<std::filesystem::path> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        inputs.insert(entry.path());
    int repaints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The files as they were before the draft: the league put back, the
        // draft's journal and outputs gone.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (!inputs.count(entry.path())) std::filesystem::remove(entry.path());
        generated::writeFile(gen.leaguePath, original);
        auto appState = std::make_unique<AppState>();
        NullProgress quiet;
        appState->league.open(gen.leaguePath, quiet, kMaxScreenTeams);
        appState->players.open(gen.playerPath);
        appState->leaguePath = gen.leaguePath;
        appState->teamName = appState->league.buildNameTable();
        appState->draftOrder.assign(static_cast<std::size_t>(teams) + 1, 0);
        appState->settings.draftInfo.assign(static_cast<std::size_t>(teams) + 1, TeamDraftInfo{});
        for (int t = 1; t <= teams; ++t) {
            appState->draftOrder[static_cast<std::size_t>(t)] = t;
            TeamDraftInfo& info = appState->settings.draftInfo[static_cast<std::size_t>(t)];
            info.profilePath = gen.profilePaths[static_cast<std::size_t>(t - 1)];
            info.owner = Owner::Computer;
            info.draftPosition = t;
        }
        appState->settings.workingDirectory = dir.path();
        appState->settings.displayMode = DisplayMode::SuperFast;
        auto screen = std::make_unique<HeadlessBackend>();
        SystemClock clock;
        auto app = std::make_unique<App>(*screen, clock);
        registerDraftWindows(*app, *appState);
        app->registerForm(zandrelLayout());
        Form& draft = app->form("Draft");
        draft.show();
        app->flush();
        const int before = screen->presentCount();
        state.ResumeTiming();

        try {
            draft.button(kDraftStart).press();
        } catch (const ScriptExhausted&) {
            // The completion message is up and waits for its "OK".
        }

        state.PauseTiming();
        repaints = screen->presentCount() - before;
        if (screen->screenText().find("Draft Complete") == std::string::npos)
            state.SkipWithError("the draft did not reach its completion message");
        app.reset();
        screen.reset();
        appState.reset();
        state.ResumeTiming();
    }
    state.counters["repaints"] = repaints;
}
BENCHMARK(BM_SuperFastWindowedDraft)->Arg(28)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace zandrel
