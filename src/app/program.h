#pragma once
#include <string>

namespace zandrel {
// The windowed program.
class App;
struct AppState;
struct StartupSwitches;

// Registers every window of the program with its behaviour.
void registerAllWindows(App& app, AppState& state, const StartupSwitches& switches);

// Loads the main window (its start-up messages come first), shows it and runs
// the program until it ends; every file is closed afterwards. With a league
// named (`zandrel LEAGUE.LGE`), the draft order window comes up with it
// loaded instead.
void runWindows(App& app, AppState& state, const std::string& league = "");

// The program on the real terminal: argv holds the command line switches.
// Returns the process's exit status.
int runProgram(int argc, char** argv);

}  // namespace zandrel
