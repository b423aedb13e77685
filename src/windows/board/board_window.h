#pragma once
// The Draft Board window: the board of the draft running now, opened over
// the Player Evaluation screen or the Draft window's pick notice and closed
// with "E&xit" or Esc. Every opening builds it afresh, the cursor on the
// pick being made.
#include "engine/draft/draft_observer.h"
#include "windows/board/board_view.h"

namespace zandrel {

class App;
class DraftRun;
class Form;

class BoardWindow {
  public:
    // Attaches the behaviour to a freshly built Board form. Used as its onLoad.
    static void attach(Form& form, const BoardFeed& feed);
};

// The draft the board shows: the run its observer is handed as the draft
// starts, until the draft ends. The Draft window's observer passes both on.
class BoardWatch : public DraftObserver {
  public:
    void draftStarted(const DraftRun& run) override { run_ = &run; }
    void draftEnded() override { run_ = nullptr; }
    // Null before the draft has started and once it has ended.
    const DraftRun* running() const { return run_; }

  private:
    const DraftRun* run_ = nullptr;
};

// Registers Board showing the draft the returned watch is handed; the watch
// lives as long as the registration.
BoardWatch& registerBoardWindow(App& app);
// Registers Board showing what `feed` gives.
void registerBoardWindow(App& app, BoardFeed feed);

// Shows the board modally in front; returns when it is closed. Nothing
// happens when no Board window is registered.
void showDraftBoard(App& app);

}  // namespace zandrel
