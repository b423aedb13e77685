/*
 * Shows progress on the Plswait form, flushing the application after each change.
 */
#include "platform/wait_window_progress.h"

#include "platform/app.h"

void WaitWindowProgress::begin(const std::string& label) {
    Form& wait = app_.form("Plswait");
    wait.label("Label1").setCaption(label);
    wait.show();
    app_.flush();
}

void WaitWindowProgress::setMax(int max) {
    app_.form("Plswait").gauge("Gage").setMax(max);
    app_.flush();
}

void WaitWindowProgress::setMin(int min) {
    app_.form("Plswait").gauge("Gage").setMin(min);
    app_.flush();
}

void WaitWindowProgress::setValue(int value) {
    app_.form("Plswait").gauge("Gage").setValue(value);
    app_.flush();
}

void WaitWindowProgress::end() {
    // Asking isLoaded first lets end run when the form is already unloaded, without looking it up
    // just to unload it.
    if (app_.isLoaded("Plswait")) app_.form("Plswait").unload();
    app_.flush();
}
