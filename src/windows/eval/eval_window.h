#pragma once
// The Player Evaluation screen, Eval: a human-owned team's pick. The form is
// loaded when the pick source is made (the start of a draft), stays loaded
// and hidden between turns, and is shown modally once per human pick.
//
// Besides the position lists of its classic form it is a draft room: each
// turn opens on the team's best available players, letters typed find
// players by name, the team's needs and place in the draft are shown, and
// players can be marked for the team's queue.
#include <memory>
#include <string>
#include <vector>

#include "engine/decisions/candidate_list.h"
#include "engine/room/draft_room.h"
#include "engine/room/pick_source.h"
#include "windows/chat/chat_window.h"
#include "windows/eval/eval_panel.h"
#include "windows/eval/forecast_worker.h"
#include "windows/roster/vroster_window.h"
#include "windows/trade/trade_window.h"

namespace zandrel {

class App;
class Form;

class EvalWindow : public PickSource {
  public:
    // rosterSubject is what the Vroster window lists when "&View Current
    // Roster" opens it; this window points it at the team being served.
    // trades, when given, is the draft's Trade window: "Trade P&icks..." opens it
    // while it serves a desk.
    // chat, when given, is the room's Chat window: "C&hat..." opens it while
    // it serves a desk.
    EvalWindow(App& app, std::shared_ptr<RosterSubject> rosterSubject, TradeWatch* trades = nullptr,
               ChatWatch* chat = nullptr);
    ~EvalWindow() override;
    EvalWindow(const EvalWindow&) = delete;
    EvalWindow& operator=(const EvalWindow&) = delete;

    PickAnswer choosePick(const HumanTurn& turn) override;
    // Waits for the forecast being worked out and shows it (tests).
    void waitForForecast();

  private:
    // What List1 lists now.
    enum class Listing {
        Position,  // a position button's players (the classic list)
        All,       // every player the team may draft, best first
        Found,     // those of All whose name holds the find text
        Queue,     // the team's queue in the order marked
    };
    // The list's order: as built, a rating (0..7), the Parts' sum (8) or
    // the team's profile score.
    static constexpr int kNoSort = -1;
    static constexpr int kScoreSortKey = 9;
    // How long after the screen is shown the stream's keys (F, B) are still
    // taken as meant for the stream, not for the find box.
    static constexpr int kStreamKeyGraceMs = 600;

    Form& form();
    void attach(Form& form);
    void openClean(Form& form, const HumanTurn& turn);
    // A position button: its players best first, the classic surname list
    // when pressed again.
    void pressPosition(int button);
    void buildList(int button);
    void listPlayers(Listing listing, const std::vector<int>& players);
    void listAll();
    void listQueue();
    void sortList(int button);
    void showLines();
    std::string lineText(int line) const;
    std::string valueText(const Candidate& c) const;
    // The Parts' own lines: a position list in surname order or sorted by a
    // rating or the sum; every other list has the draft room's columns.
    bool classicLines() const;
    // Whether the lines keep a column for the forecast's mark.
    bool forecastColumn() const;
    void selectLine();
    void select();
    void followProfile();
    void showAdvice();
    void quit();
    // Undo or redo: the screen closes and the draft session replays.
    void takeBack(const PickAnswer& answer);
    void viewRoster();
    void leave(PickAnswer answer);
    int playerOfLine(int line) const;
    // The find box: a typed character, Backspace, Esc; true when used.
    bool findKey(int key);
    void showFind();
    void toggleMark();
    void toggleAutoPick();
    // The profile (after the queue) takes the team's turns from the next on.
    void toggleAutoDraft();
    void showAutoPick();
    const RoomPlayer* roomPlayer(int player) const;
    // The forecast's figures shown once they have arrived; false then.
    bool showForecastWhenReady();
    void showForecastOf(int player);
    // The side panel: placed for the screen's size, and what it shows.
    void placePanel();
    PanelFeed panelFeed();
    std::vector<std::string> panelHeading(int width) const;
    PanelLine panelLine(int line) const;
    void choosePanelLine(int line);

    App& app_;
    std::shared_ptr<RosterSubject> rosterSubject_;
    TradeWatch* trades_;
    ChatWatch* chat_;
    const HumanTurn* turn_ = nullptr;
    CandidateList candidates_;
    int chosenPlayer_ = 0;  // ChosenPlayer
    PickAnswer answer_;
    Listing listing_ = Listing::Position;
    int sort_ = kNoSort;
    int listedButton_ = -1;  // the position button of the last position list
    std::size_t valueWidth_ = 4;
    long long shownAtMs_ = 0;  // on the App's clock
    // This turn's players the team may draft, best first, and by player
    // record number their place in it (0: not there).
    std::vector<RoomPlayer> best_;
    std::vector<int> bestPlace_;
    std::string findText_;
    ForecastWorker forecast_;
    bool forecasting_ = false;        // this turn's forecast is being worked out
    std::vector<float> chances_;      // by player record number, once arrived
    std::vector<ForecastGone> gone_;  // where a player surely goes, by record number
    EvalPanel panel_;
};

}  // namespace zandrel
