#include "windows/main/main_window.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/journal/draft_journal.h"
#include "files/binary_file.h"
#include "files/path_join.h"
#include "league/league_siblings.h"
#include "ui/base/dialog_text.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/msg_box.h"
#include "ui/forms/app.h"
#include "ui/forms/form.h"
#include "windows/app_state.h"
#include "windows/main/zandrel_layout.h"
#include "windows/order/order_window.h"

namespace zandrel {

const char* const kAboutText =
    "Zandrel - v1.00\r"
    "Design: the Zandrel team\r"
    "Decision model: the Zandrel team\r"
    "Program: the Zandrel team";

const char* const kMainKeysHint = "F10 Menu    F1 Keys    Alt+X Exit";

std::string unfinishedDraftLeague(const std::string& directory) {
    namespace fs = std::filesystem;
    std::vector<std::string> leagues;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (hasExtension(name, ".LGE") && fileExists(journalPathFor(it->path().string())))
            leagues.push_back(name);
    }
    if (leagues.empty()) return "";
    std::sort(leagues.begin(), leagues.end());
    return leagues.front();
}

std::string unfinishedDraftLine(const std::string& directory) {
    const std::string league = unfinishedDraftLeague(directory);
    if (league.empty()) return "";
    std::string line = "Unfinished Draft: " + league;
    try {
        const std::string journal = journalPathFor(joinPath(directory, league));
        line += ", " + reachText(reachOf(readJournal(journal)));
    } catch (const std::exception&) {
        // A journal that cannot be read is told when the league is loaded.
    }
    return line + " - F10 Start Draft To Resume";
}

void closeLeagueFiles(AppState& state) {
    state.league.close();
    state.players.close();
    state.lock.release();
}

void registerMainWindow(App& app, AppState& state, StartupSwitches switches) {
    app.registerForm(zandrelLayout(), [&app, &state, switches](Form& form) {
        state.settings.weightingFactor = switches.weightingFactor;
        for (const std::string& message : startupMessages(switches)) msgBox(app, message);
        // No league is loaded at start-up: one zeroed entry of team settings.
        state.settings.draftInfo.assign(2, TeamDraftInfo{});

        form.menuCommand("CreateProfile").onClick = [&app] { app.form("Define").show(); };
        form.menuCommand("StartDraft").onClick = [&app, &form, &state] {
            form.hide();
            app.form("Order").show();
            // The unfinished draft the window names is opened at once, as
            // a league named on the command line is: its resume question
            // comes without its name typed again. A league loaded already
            // is the one the user set up, and stays.
            if (state.leagueLoaded) return;
            const std::string directory = state.settings.workingDirectory.empty()
                                              ? std::string(".")
                                              : state.settings.workingDirectory;
            const std::string league = unfinishedDraftLeague(directory);
            if (!league.empty()) openLeagueAtStart(app, state, joinPath(directory, league));
        };
        form.menuCommand("AboutDraft").onClick = [&app] {
            aboutBox(app, kAboutText, Color::Black, Color::LightGray);
        };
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
        const std::string unfinished = unfinishedDraftLine(state.settings.workingDirectory);
        Label& line = form.label(kUnfinishedDraftLine.name, kUnfinishedDraftLine.index);
        line.setCaption(literalCaption(unfinished));
        line.setVisible(!unfinished.empty());
    });
}

}  // namespace zandrel
