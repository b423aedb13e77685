#include "windows/main/main_window.h"

#include "ui/core/app.h"
#include "ui/core/form.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/msg_box.h"
#include "windows/app_state.h"
#include "windows/main/zandrel_layout.h"

namespace zandrel {

const char* const kAboutText =
    "Zandrel - v1.00\r"
    "Design: the Zandrel team\r"
    "Decision model: the Zandrel team\r"
    "Program: the Zandrel team";

const char* const kMainKeysHint = "F10 Menu    F1 Keys    Alt+X Exit";

void closeLeagueFiles(AppState& state) {
    state.league.close();
    state.players.close();
}

void registerMainWindow(App& app, AppState& state, StartupSwitches switches) {
    app.registerForm(zandrelLayout(), [&app, &state, switches](Form& form) {
        state.settings.weightingFactor = switches.weightingFactor;
        for (const std::string& message : startupMessages(switches)) msgBox(app, message);
        // No league is loaded at start-up: one zeroed entry of team settings.
        state.settings.draftInfo.assign(2, TeamDraftInfo{});

        form.menuCommand("CreateProfile").onClick = [&app] { app.form("Define").show(); };
        form.menuCommand("StartDraft").onClick = [&app, &form] {
            form.hide();
            app.form("Order").show();
        };
        form.menuCommand("AboutDraft").onClick = [&app] { aboutBox(app, kAboutText, 0, 7); };
        form.menuCommand("ExitDraft").onClick = [&app, &state] {
            closeLeagueFiles(state);
            app.quit();
        };
        // Alt+X, the letter of "E&xit", ends the program without the menu.
        form.onKey = [&form](const Event& key) {
            if (!key.alt || key.key != 'x') return false;
            form.menuCommand("ExitDraft").onClick();
            return true;
        };
        form.addKeyHelp("Alt+X", "Exit");
        form.setKeyHint(kMainKeysHint);
    });
}

}  // namespace zandrel
