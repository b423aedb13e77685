#include "windows/draft/draft_screen_observer.h"

#include "ui/core/app.h"
#include "ui/core/dialog_text.h"
#include "ui/core/event.h"
#include "windows/board/board_window.h"
#include "windows/draft/ack_layout.h"
#include "windows/draft/ack_window.h"
#include "windows/draft/draft_layout.h"

namespace zandrel {

void DraftScreenObserver::statusChanged(const std::string& text) {
    draft_.label(kDraftStatus).setCaption(literalCaption(text));
    repaint();
}

void DraftScreenObserver::repaint() {
    if (inRounds_ && shownMode() == DisplayMode::SuperFast &&
        app_.clock().nowMs() - lastPaintMs_ < kSuperFastFrameMs)
        return;
    repaintNow();
}

void DraftScreenObserver::repaintNow() {
    app_.flush();
    lastPaintMs_ = app_.clock().nowMs();
}

bool isFastForwardKey(const Event& key) {
    return key.type == Event::Type::Key && !key.alt && (key.key == 'f' || key.key == 'F');
}

namespace {

bool isBoardKey(const Event& key) {
    return key.type == Event::Type::Key && !key.alt && (key.key == 'b' || key.key == 'B');
}

}  // namespace

void DraftScreenObserver::turnStarted(const DraftTurn& turn) {
    if (turn.humanOwned) fastForward_ = false;
    draft_.label(kDraftCurrentTeam).setCaption(literalCaption(turn.teamName));
    draft_.label(kDraftRound).setCaption(std::to_string(turn.round));
    app_.form("Ack");
    // The first turn is always shown; so is a human owner's, who is asked next.
    if (!inRounds_ || turn.humanOwned) {
        inRounds_ = true;
        repaintNow();
        return;
    }
    repaint();
}

// The Draft window's status line follows in statusChanged, which the run calls
// right after this: so in both modes that show the pick, the Ack window
// comes first and the status line only once the pause or the "&Ok" is over.
void DraftScreenObserver::pickMade(const DraftPick& pick) {
    if (shownMode() == DisplayMode::SuperFast) return;
    Form& ack = app_.form("Ack");
    AckWindow::fill(ack, pick);
    // Streaming by, the window takes no key: no focus is drawn on "&Ok".
    ack.setFocusShown(mode_ == DisplayMode::PauseOnPick);
    if (mode_ == DisplayMode::PauseOnPick) {
        // F answers the window as "&Ok" does, and no more picks wait; the
        // window's own keys (B, the Draft Board) still work.
        const std::function<bool(const Event&)> own = ack.onKey;
        ack.onKey = [this, &ack, own](const Event& key) {
            if (!isFastForwardKey(key)) return own && own(key);
            fastForward_ = true;
            ack.button(kAckOk).press();
            return true;
        };
        app_.dropTypedAhead();
        ack.showModal();
        ack.onKey = own;
        return;
    }
    ack.show();
    bool board = false;
    const bool seen = app_.pauseWatchingKeys(kStreamPauseMs, [&board](const Event& key) {
        board = isBoardKey(key);
        return board || isFastForwardKey(key);
    });
    if (seen && board) {
        // The draft waits while the board is open.
        showDraftBoard(app_);
    } else if (seen) {
        fastForward_ = true;
        ack.hide();
    }
}

void DraftScreenObserver::roundEnded(int /*round*/) {
    if (app_.isLoaded("Ack")) app_.form("Ack").unload();
    repaint();
}

}  // namespace zandrel
