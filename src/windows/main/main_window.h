#pragma once
// The main window "Zandrel": its start-up messages and its menu, from which
// every other window is reached.
#include <string>

#include "windows/main/command_line.h"

namespace zandrel {

class App;
class Form;
struct AppState;

// The four lines of the About box, joined by carriage returns.
extern const char* const kAboutText;
// The main keys, on the free row below the main window.
extern const char* const kMainKeysHint;

// Registers form "Zandrel". Its Load work shows the start-up messages for
// these switches (debugging notice, weighting factor, banner) and sets the
// weighting factor; the caller shows the form afterwards.
void registerMainWindow(App& app, AppState& state, StartupSwitches switches);

// The first league (by name) of `directory` that has a journal beside it,
// "" when none has.
std::string unfinishedDraftLeague(const std::string& directory);
// "Unfinished Draft: SAMPLE.LGE, Round 3, 57 Picks Made - F10 Start Draft To
// Resume" for the first league (by name) of `directory` that has a journal
// beside it; "" when none has.
std::string unfinishedDraftLine(const std::string& directory);

// Closes the league and player files if they are open.
void closeLeagueFiles(AppState& state);

}  // namespace zandrel
