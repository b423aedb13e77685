// The window system's speed: one keypress through to the repaint that
// follows, on the busiest window (the profile editor: 112 combo boxes, 28
// scroll bars), and start-up to the first painted frame of a window.
#include <benchmark/benchmark.h>

#include "ui/core/app.h"
#include "ui/terminal/headless_backend.h"
#include "windows/editor/define_layout.h"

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
        app.registerForm(defineLayout(), fillEditor);
        app.form("Define").show();
        app.flush();
        benchmark::DoNotOptimize(screen.frame());
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace zandrel
