#pragma once

namespace zandrel {
// The windowed program.
class App;
struct AppState;
struct StartupSwitches;

// Registers every window of the program with its behaviour.
void registerAllWindows(App& app, AppState& state, const StartupSwitches& switches);

// Loads the main window (its start-up messages come first), shows it and runs
// the program until it ends; every file is closed afterwards.
void runWindows(App& app, AppState& state);

// The program on the real terminal: argv holds the command line switches.
// Returns the process's exit status.
int runProgram(int argc, char** argv);

}  // namespace zandrel
