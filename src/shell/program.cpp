/*
 * Runs the program from its arguments to its exit code. The state and switches are prepared first,
 * then the backend, clock and App are built, the windows registered and the event loop run. League
 * files are closed after the loop, and also when a std::exception ends the run.
 */
#include "shell/program.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "draft/draft_windows.h"
#include "draft/eval_windows.h"
#include "platform/app.h"
#include "platform/form.h"
#include "platform/system_clock.h"
#include "platform/terminal_backend.h"
#include "profiles/profile_editor.h"
#include "setup/setup_windows.h"
#include "shell/app_state.h"
#include "shell/command_line.h"
#include "shell/main_window.h"

void registerAllWindows(App& app, AppState& state, const StartupSwitches& switches) {
    registerMainWindow(app, state, switches);
    registerProfileEditor(app, state);
    registerSetupWindows(app, state);
    registerDraftWindows(app, state, registerEvalWindows(app));
}

void runWindows(App& app, AppState& state) {
    // The form is fetched before quitting() is asked, so a quit requested by then leaves it
    // unshown.
    Form& main = app.form("Zandrel");
    if (!app.quitting()) main.show();
    app.run();
    closeLeagueFiles(state);
}

int runProgram(int argc, char** argv) {
    // Declared outside the try, so the handler can still close its files after App and the backend
    // are destroyed.
    AppState state;
    std::error_code error;
    state.workingDirectory = std::filesystem::current_path(error).string();
    if (error) state.workingDirectory = ".";
    const StartupSwitches switches = parseCommandLine(commandLineText(argc, argv));
    try {
        TerminalBackend backend;
        SystemClock clock;
        App app(backend, clock);
        registerAllWindows(app, state, switches);
        runWindows(app, state);
    } catch (const std::exception& e) {
        // The terminal comes back first, so that the message is written to the restored screen.
        restoreTerminalNow();
        closeLeagueFiles(state);
        std::cerr << "zandrel: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
