#pragma once
// The Draft Board window: the board of the draft running now, opened over
// the Player Evaluation screen or the Draft window's pick notice and closed
// with "E&xit" or Esc. Every opening builds it afresh, the cursor on the
// pick being made.
#include "windows/board/board_view.h"

namespace zandrel {

class App;
class Form;
struct AppState;

class BoardWindow {
  public:
    // Attaches the behaviour to a freshly built Board form. Used as its onLoad.
    static void attach(Form& form, const BoardFeed& feed);
};

// Registers Board showing the draft AppState names as running.
void registerBoardWindow(App& app, AppState& state);
// Registers Board showing what `feed` gives.
void registerBoardWindow(App& app, BoardFeed feed);

// Shows the board modally in front; returns when it is closed. Nothing
// happens when no Board window is registered.
void showDraftBoard(App& app);

}  // namespace zandrel
