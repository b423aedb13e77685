/*
 * Registers the two set-up layouts, each with a callback that attaches its window's behaviour to
 * the form.
 */
#include "setup/setup_windows.h"

#include "platform/app.h"
#include "platform/layouts/layouts.h"
#include "setup/makedrft_window.h"
#include "setup/order_window.h"

// The callbacks hold state by reference, so it must outlive them.
void registerSetupWindows(App& app, AppState& state) {
    app.registerForm(orderLayout(), [&state](Form& form) { OrderWindow::attach(form, state); });
    app.registerForm(makedrftLayout(),
                     [&state](Form& form) { MakedrftWindow::attach(form, state); });
}
