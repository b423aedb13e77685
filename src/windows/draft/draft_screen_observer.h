#pragma once
// The Draft window's side of a running draft: the status label, the current
// team and round, and each pick shown in the Ack window as the display mode
// wants it. The run takes no input between picks, so the observer repaints
// itself: at every change while the picks are shown, and in Super Fast at
// most once a frame of the App's clock (the picks come faster than anyone
// reads them; the terminal would spend the draft drawing). The Draft window
// repaints after the last pick, and every question paints its own screen.
#include <functional>
#include <string>
#include <vector>

#include "engine/draft/draft_observer.h"
#include "engine/draft/draft_settings.h"
#include "ui/base/layout.h"

namespace zandrel {

class App;
class ChatWatch;
class DraftRun;
class Form;
class TradeWatch;
struct Event;

class DraftScreenObserver : public DraftObserver {
  public:
    // Pauses after a "Stream By" pick, in milliseconds of the App's clock.
    static constexpr int kStreamPauseMs = 250;
    // The least time between two repaints of a Super Fast draft's rounds:
    // one frame of a 60 Hz screen.
    static constexpr int kSuperFastFrameMs = 16;

    // The board, when given, is handed the run as it starts and told as it
    // ends.
    // With trades, T while a pick is shown opens that Trade window (when it
    // serves a desk); the draft waits while it is open.
    // With chat, the ticker shows the room's lines among the picks, and C
    // (while a pick is shown, or while the Draft window waits for the room)
    // opens that Chat window when it serves a desk. With either, the Draft
    // window takes C, T and B (the board) while it waits for the room.
    DraftScreenObserver(App& app, Form& draft, DisplayMode mode, DraftObserver* board = nullptr,
                        TradeWatch* trades = nullptr, ChatWatch* chat = nullptr);
    ~DraftScreenObserver() override;
    DraftScreenObserver(const DraftScreenObserver&) = delete;
    DraftScreenObserver& operator=(const DraftScreenObserver&) = delete;

    // The run whose turns and picks are told: the pick number, the next
    // human turn and the last picks are read from it while it exists;
    // until then they are not shown.
    void draftStarted(const DraftRun& run) override;
    void draftEnded() override;

    void statusChanged(const std::string& text) override;
    void turnStarted(const DraftTurn& turn) override;
    void pickMade(const DraftPick& pick) override;
    void roundEnded(int round) override;

    // F while picks stream: the rest goes as "Super Fast" until a human
    // owner is next asked for a pick (a pick the team's queue makes on its
    // own goes by with the rest) or the end.
    bool fastForward() const { return fastForward_; }
    // A human owner is being asked now: the picks after his are shown again.
    void humanAsked() { fastForward_ = false; }

    // Fills the labels that changed since they were last shown (a Super
    // Fast draft fills them only for the frames it draws); whoever repaints
    // after the last pick calls it first.
    void showChanges();

  private:
    DisplayMode shownMode() const { return fastForward_ ? DisplayMode::SuperFast : mode_; }
    // Repaints now, or in Super Fast rounds only once a frame has passed
    // since the last repaint (App::frameDue).
    void repaint();
    void repaintNow();
    // "Pick 57 of 1260" and "Your Pick In N: TEAM" for the turn starting.
    void showTurnsAhead(const DraftTurn& turn);
    // The last five rows of news, oldest first: the picks of the run, and
    // the room's lines after the picks made when each was heard.
    void showTicker();
    bool chatServed() const;
    // Whether a mouse down in a pause hit this button of the Ack window.
    static bool hits(const Event& event, Form& ack, ControlRef button);

    App& app_;
    Form& draft_;
    DisplayMode mode_;
    DraftObserver* board_;
    TradeWatch* trades_;
    ChatWatch* chat_;
    int chatListener_ = 0;
    // The Draft window's own keys, before C was added to them.
    std::function<bool(const Event&)> draftKeys_;
    bool keysTaken_ = false;
    bool fastForward_ = false;
    bool inRounds_ = false;  // from the first turn on
    // The latest status text and turn, and which of the labels show them.
    std::string status_;
    DraftTurn turn_;
    bool statusShown_ = true, turnShown_ = true, tickerShown_ = true;
    const DraftRun* run_ = nullptr;
};

// How many turns ahead the Draft window looks for a human-owned team's turn.
constexpr int kTurnsAhead = 10;

// One line of the ticker: round, team, player and position.
std::string tickerLine(const DraftPick& pick);
// The ticker's rows, and how a line said in the room starts there.
constexpr int kTickerRows = 5;
constexpr std::size_t kTickerWidth = 78;
inline constexpr const char* kTickerChatLead = "Chat      ";

// The key that fast-forwards: F, in either case, without Alt.
bool isFastForwardKey(const Event& key);
// The key that opens the Trade window while picks are shown: T, in either
// case, without Alt.
bool isTradeKey(const Event& key);

}  // namespace zandrel
