#include "windows/draft/ack_window.h"

#include <string>

#include "engine/draft/draft_observer.h"
#include "ui/base/dialog_text.h"
#include "ui/forms/app.h"
#include "windows/board/board_window.h"
#include "windows/draft/ack_layout.h"

namespace zandrel {

void AckWindow::attach(Form& form) {
    Form* ack = &form;
    // "&Ok" ends the wait of a modal showing ("Pause On Pick"); the Draft
    // window comes back in front of whatever stood behind the pick.
    form.button(kAckOk).onClick = [ack] {
        App& app = ack->app();
        ack->hide();
        app.form("Draft").show();
    };
    form.button(kAckBoard).onClick = [ack] {
        showDraftBoard(ack->app());
        // Back on "&Ok", so Enter goes on with the draft as before.
        ack->setFocus(ack->button(kAckOk));
    };
    form.addKeyHelp("F", "Fast-Forward To The Next Human Pick");
    form.addKeyHelp("B", "Draft Board");
    // While a pick waits for "&Ok", "B" shows the board with it.
    form.onKey = [ack](const Event& key) {
        if (key.key != 'b' && key.key != 'B') return false;
        showDraftBoard(ack->app());
        return true;
    };
}

void AckWindow::fill(Form& form, const DraftPick& pick) {
    form.setCaption(pick.teamName + " Pick");
    form.label(kAckPlayer).setCaption(literalCaption(pick.fullName + " " + pick.shortLabel));
    form.label(kAckYears).setCaption(std::to_string(pick.years));
    for (int k = 0; k < 8; ++k)
        form.label(kAckRatings[k])
            .setCaption(std::to_string(pick.ratings[static_cast<std::size_t>(k)]));
}

}  // namespace zandrel
