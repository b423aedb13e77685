#pragma once
// The Draft window: "&Start " runs the whole draft inside its click, from the
// profiles to the ordered rosters, and then ends the program; "E&xit" goes
// back to the main window as long as the draft has not started.
#include <functional>
#include <memory>
#include <utility>

#include "engine/room/pick_source.h"
#include "windows/draft/draft_host.h"

namespace zandrel {

class App;
class DraftObserver;
class FileError;
class Form;
class ChatWatch;
class TradeWatch;
struct AppState;

// Makes what asks a human-owned team for its pick (the Player Evaluation
// screen). Called once per start of a draft that has such a team, before the
// draft's first step; the Eval form may be loaded here.
using PickSourceFactory = std::function<std::unique_ptr<PickSource>(App&, AppState&)>;

class DraftWindow {
  public:
    // Attaches the behaviour to a freshly built Draft form and does its Load
    // work. Used as the form's onLoad.
    // The board, when given, is handed the draft as it starts.
    // The trades, when given, open with T while a pick is shown.
    // The chat, when given, is shown in the ticker and opens with C.
    // The host, when given, makes the room of a draft with seats.
    static void attach(Form& form, AppState& state, PickSourceFactory humanPicks,
                       DraftObserver* board = nullptr, TradeWatch* trades = nullptr,
                       ChatWatch* chat = nullptr, DraftHostFactory host = {});

    DraftWindow(Form& form, AppState& state, PickSourceFactory humanPicks,
                DraftObserver* board = nullptr, TradeWatch* trades = nullptr,
                ChatWatch* chat = nullptr, DraftHostFactory host = {})
        : form_(form),
          state_(state),
          humanPicks_(std::move(humanPicks)),
          board_(board),
          trades_(trades),
          chat_(chat),
          host_(std::move(host)) {}

    void load();
    void exit();
    void start();

  private:
    void showControls(bool shown);
    void stopOnFileError(const FileError& error);
    // A resumed draft refused: its files closed, the main window shown.
    void backToMainWindow();
    void endProgram();

    Form& form_;
    AppState& state_;
    PickSourceFactory humanPicks_;
    DraftObserver* board_;
    TradeWatch* trades_;
    ChatWatch* chat_;
    DraftHostFactory host_;
    // From the first step of "&Start " on; cleared again only when the draft
    // is refused with nothing changed.
    bool started_ = false;
};

}  // namespace zandrel
