#include "windows/roster/vroster_window.h"

#include <stdexcept>

#include "league/roster_listing.h"
#include "ui/core/app.h"
#include "windows/roster/vroster_layout.h"

namespace zandrel {

void VrosterWindow::attach(Form& form, const RosterSubject& subject) {
    if (!subject.players) throw std::logic_error("Vroster: no roster to list");
    TextBox& text = form.textBox(kVrosterText);
    text.setText(rosterListingText(rosterListingLines(subject.roster, subject.players)));
    // Read only: typed characters are dropped, the caret keys still move.
    text.onKeyPress = [](int& key) { key = 0; };
    form.button(kVrosterExit).onClick = [&form] { form.unload(); };
    form.setCancelButton(&form.button(kVrosterExit));
}

void registerVrosterWindow(App& app, std::function<RosterSubject()> subject) {
    app.registerForm(vrosterLayout(), [subject = std::move(subject)](Form& form) {
        VrosterWindow::attach(form, subject ? subject() : RosterSubject{});
    });
}

}  // namespace zandrel
