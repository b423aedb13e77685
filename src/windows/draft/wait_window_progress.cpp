/*
 * Turns progress calls into changes of the wait window's message and gauge, flushing after each
 * one so that the screen keeps up while the work holds the handler.
 */
#include "windows/draft/wait_window_progress.h"

#include "ui/forms/app.h"
#include "windows/draft/plswait_layout.h"

namespace zandrel {

// No behaviour of its own: these calls fill it.
WaitWindowProgress::WaitWindowProgress(App& app) : app_(app) {
    // A later progress object finds the form registered already and leaves it alone.
    if (!app_.isRegistered(plswaitLayout().name)) app_.registerForm(plswaitLayout());
}

void WaitWindowProgress::begin(const std::string& label) {
    Form& wait = app_.form("Plswait");
    wait.label(kPlswaitMessage).setCaption(label);
    wait.show();
    app_.flush();
}

void WaitWindowProgress::setMax(int max) {
    app_.form("Plswait").gauge(kPlswaitGauge).setMax(max);
    app_.flush();
}

void WaitWindowProgress::setMin(int min) {
    app_.form("Plswait").gauge(kPlswaitGauge).setMin(min);
    app_.flush();
}

void WaitWindowProgress::setValue(int value) {
    app_.form("Plswait").gauge(kPlswaitGauge).setValue(value);
    app_.flush();
}

void WaitWindowProgress::end() {
    // If the window is already gone, only the flush is left to do.
    if (app_.isLoaded("Plswait")) app_.form("Plswait").unload();
    app_.flush();
}

}  // namespace zandrel
