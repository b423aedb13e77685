/*
 * Pairs the Draft and Ack layouts with callbacks that attach each window's behaviour to its form.
 */
#include "windows/draft/draft_windows.h"

#include "ui/forms/app.h"
#include "windows/draft/ack_layout.h"
#include "windows/draft/ack_window.h"
#include "windows/draft/draft_layout.h"

namespace zandrel {

void registerDraftWindows(App& app, AppState& state, PickSourceFactory humanPicks,
                          DraftObserver* board, TradeWatch* trades, ChatWatch* chat,
                          DraftHostFactory host) {
    // The factories are captured by copy, but state by reference and board, trades and chat as
    // plain pointers, so these must outlive the callback's use.
    app.registerForm(draftLayout(), [&state, humanPicks, board, trades, chat, host](Form& form) {
        DraftWindow::attach(form, state, humanPicks, board, trades, chat, host);
    });
    app.registerForm(ackLayout(), [](Form& form) { AckWindow::attach(form); });
}

}  // namespace zandrel
