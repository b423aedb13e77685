#include "windows/eval/eval_windows.h"

#include "ui/forms/app.h"
#include "windows/eval/eval_layout.h"
#include "windows/eval/eval_window.h"

namespace zandrel {

PickSourceFactory registerEvalWindows(App& app, TradeWatch* trades, ChatWatch* chat) {
    // Shared by the roster viewer's Load and the Eval window of the current
    // draft, which points it at the team it serves.
    auto subject = std::make_shared<RosterSubject>();
    app.registerForm(evalLayout());
    registerVrosterWindow(app, [subject] { return *subject; });
    return [subject, trades, chat](App& forApp, AppState&) -> std::unique_ptr<PickSource> {
        return std::make_unique<EvalWindow>(forApp, subject, trades, chat);
    };
}

}  // namespace zandrel
