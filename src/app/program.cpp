/*
 * Starts the windowed draft program, runs it and turns its ending into an exit status. The command
 * line is first read into an AppState, which the windows registered with it then share. The
 * windows are registered before the main one is loaded, and the event loop runs until the program
 * quits. League files are closed both on a normal end and after an exception.
 */
#include "app/program.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/windowed_host.h"
#include "cli/cli_main.h"
#include "ui/dialogs/standard_dialogs.h"
#include "ui/forms/app.h"
#include "ui/forms/form.h"
#include "ui/terminal/system_clock.h"
#include "ui/terminal/terminal_backend.h"
#include "ui/terminal/terminal_check.h"
#include "windows/app_state.h"
#include "windows/board/board_window.h"
#include "windows/chat/chat_window.h"
#include "windows/draft/draft_windows.h"
#include "windows/editor/profile_editor.h"
#include "windows/eval/eval_windows.h"
#include "windows/main/command_line.h"
#include "windows/main/main_window.h"
#include "windows/makedrft/makedrft_window.h"
#include "windows/order/order_window.h"
#include "windows/picktable/picktable_window.h"
#include "windows/room/room_window.h"
#include "windows/trade/trade_window.h"

namespace zandrel {

void registerAllWindows(App& app, AppState& state, const StartupSwitches& switches) {
    useStandardDialogs(app);
    registerMainWindow(app, state, switches);
    registerProfileEditor(app, state);
    registerOrderWindow(app, state);
    registerMakedrftWindow(app, state);
    // The board, trade, chat and room watches must exist before the draft windows are registered,
    // since their addresses are passed on there and to the host factory.
    BoardWatch& board = registerBoardWindow(app);
    TradeWatch& trades = registerTradeWindow(app);
    // The room's chat, in a draft this program hosts.
    ChatWatch& chat = registerChatWindow(app);
    // The commissioner's Draft Room window, in a draft this program hosts.
    RoomWatch& room = registerRoomWindow(app);
    registerDraftWindows(app, state, registerEvalWindows(app, &trades, &chat), &board, &trades,
                         &chat, windowedHost(&chat, &room, &trades));
    registerPicktableWindow(app, state);
}

void runWindows(App& app, AppState& state, const std::string& league) {
    Form& main = app.form("Zandrel");
    // Loading the main window can already end the program, so quitting is checked before showing
    // it and again before opening a league.
    if (!app.quitting()) main.show();
    if (!app.quitting() && !league.empty())
        app.guard([&] { openLeagueAtStart(app, state, league); });
    app.run();
    closeLeagueFiles(state);
}

int runProgram(int argc, char** argv) {
    // Declared outside the try block so that the handler can still close the files and the exit
    // note outlives the App.
    AppState state;
    std::error_code error;
    state.settings.workingDirectory = std::filesystem::current_path(error).string();
    if (error) state.settings.workingDirectory = ".";
    const StartupSwitches switches = parseCommandLine(commandLineText(argc, argv));
    for (const WindowedSeat& seat : windowedSeats(argc, argv))
        state.seatsGiven.push_back({seat.team, seat.user});
    state.seatTimer = windowedTimer(argc, argv);
    // Checked before the backend is made, so the refusal is plain text on standard error, with
    // status 2.
    if (const std::string refusal = cursorlessTerminalRefusal(); !refusal.empty()) {
        std::cerr << "zandrel: " << refusal << "\n";
        return 2;
    }
    try {
        TerminalBackend backend;
        SystemClock clock;
        App app(backend, clock);
        registerAllWindows(app, state, switches);
        runWindows(app, state, windowedLeagueWord(argc, argv));
    } catch (const std::exception& e) {
        // The terminal is restored first, so that the error message lands on the shell's screen.
        restoreTerminalNow();
        closeLeagueFiles(state);
        std::cerr << "zandrel: " << e.what() << "\n";
        return 1;
    }
    // The terminal is the shell's again.
    if (!state.exitNote.empty()) std::cout << state.exitNote << "\n" << std::flush;
    return 0;
}

}  // namespace zandrel
