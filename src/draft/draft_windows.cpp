/*
 * Registers the draft's three forms with the app; the Draft form's callback holds state by
 * reference, so state must outlive it, while humanPicks is copied.
 */
#include "draft/draft_windows.h"

#include "draft/ack_window.h"
#include "platform/app.h"
#include "platform/layouts/layouts.h"

void registerDraftWindows(App& app, AppState& state, PickSourceFactory humanPicks) {
    app.registerForm(draftLayout(), [&state, humanPicks](Form& form) {
        DraftWindow::attach(form, state, humanPicks);
    });
    app.registerForm(ackLayout(), [](Form& form) { AckWindow::attach(form); });
    // No behaviour of its own: WaitWindowProgress fills it.
    app.registerForm(plswaitLayout());
}
