#include "draft/eval_windows.h"

#include "draft/eval_window.h"
#include "platform/app.h"
#include "platform/layouts/layouts.h"

PickSourceFactory registerEvalWindows(App& app) {
    // Shared by the roster viewer's Load and the Eval window of the current
    // draft, which points it at the team it serves.
    auto subject = std::make_shared<RosterSubject>();
    app.registerForm(evalLayout());
    registerVrosterWindow(app, [subject] { return *subject; });
    return [subject](App& forApp, AppState&) -> std::unique_ptr<PickSource> {
        return std::make_unique<EvalWindow>(forApp, subject);
    };
}
