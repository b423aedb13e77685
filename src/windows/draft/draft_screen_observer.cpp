#include "windows/draft/draft_screen_observer.h"

#include "ui/core/app.h"
#include "ui/core/dialog_text.h"
#include "windows/draft/ack_window.h"

void DraftScreenObserver::statusChanged(const std::string& text) {
    draft_.label("Label3").setCaption(literalCaption(text));
    app_.flush();
}

void DraftScreenObserver::turnStarted(const DraftTurn& turn) {
    draft_.label("Label7", 0).setCaption(literalCaption(turn.teamName));
    draft_.label("Label7", 1).setCaption(std::to_string(turn.round));
    app_.form("Ack");
    app_.flush();
}

// Label3 of the Draft window follows in statusChanged, which the run calls
// right after this: so in both modes that show the pick, the Ack window
// comes first and the status line only once the pause or the "&Ok" is over.
void DraftScreenObserver::pickMade(const DraftPick& pick) {
    if (mode_ == DisplayMode::SuperFast) return;
    Form& ack = app_.form("Ack");
    AckWindow::fill(ack, pick);
    if (mode_ == DisplayMode::PauseOnPick) {
        ack.showModal();
        return;
    }
    ack.show();
    app_.pause(kStreamPauseMs);
}

void DraftScreenObserver::roundEnded(int /*round*/) {
    if (app_.isLoaded("Ack")) app_.form("Ack").unload();
    app_.flush();
}
