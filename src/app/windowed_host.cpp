#include "app/windowed_host.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>

#include "cli/live/host_room.h"
#include "engine/run/draft_run.h"
#include "engine/run/draft_session.h"
#include "text/cp437.h"
#include "ui/base/dialog_text.h"
#include "ui/base/event.h"
#include "ui/forms/app.h"
#include "ui/forms/form.h"
#include "users/user_lookup.h"
#include "windows/app_state.h"
#include "windows/board/board_window.h"
#include "windows/chat/chat_window.h"
#include "windows/draft/draft_layout.h"
#include "windows/draft/draft_screen_observer.h"
#include "windows/room/room_window.h"
#include "windows/trade/trade_window.h"

namespace zandrel {

namespace {

// How often the room is served while this screen waits or asks: a coach's
// request waits at most this long.
constexpr int kServeMs = 20;

// P, in either case, without Alt: pick here for the seat whose coach has the
// turn at another terminal.
bool isPickHereKey(const Event& key) {
    return key.type == Event::Type::Key && !key.alt && (key.key == 'p' || key.key == 'P');
}

// A user's name as a caption shows it: printable ASCII, at most `width`.
std::string shownUser(const std::string& name, std::size_t width) {
    std::string shown;
    for (char c : name)
        if (c > ' ' && c < 0x7F) shown += c;
    if (shown.size() > width) shown.resize(width);
    return shown;
}

// B, in either case, without Alt: the Draft Board.
bool isBoardKey(const Event& key) {
    return key.type == Event::Type::Key && !key.alt && (key.key == 'b' || key.key == 'B');
}

// The room, its lines said heard by this screen's chat.
class ScreenRoom : public HostRoom {
  public:
    ScreenRoom(HostOptions options, std::ostream& said, ChatWatch* chat, TradeWatch* trades)
        : HostRoom(std::move(options), said, said), chat_(chat), trades_(trades) {}
    void drafting(DraftSession& session) { session_ = &session; }

  protected:
    void chatSaid(const std::string& from, const std::string& text) override {
        if (chat_ != nullptr)
            chat_->heard(from, text, session_ != nullptr ? session_->run().picksMade() : 0);
    }
    // An open Trade window lists the offers again.
    void tradesChanged() override {
        if (trades_ != nullptr) trades_->offersChanged();
    }

  private:
    ChatWatch* chat_;
    TradeWatch* trades_;
    DraftSession* session_ = nullptr;
};

class WindowedHost : public DraftHost, public ChatDesk, public RoomDesk, public TradeDesk {
  public:
    WindowedHost(App& app, Form& draft, HostOptions options, ChatWatch* chat, RoomWatch* roomWatch,
                 TradeWatch* trades)
        : app_(app),
          draft_(draft),
          chat_(chat),
          roomWatch_(roomWatch),
          trades_(trades),
          room_(std::move(options), said_, chat, trades) {}

    ~WindowedHost() override {
        app_.setWatch({});
        if (chat_ != nullptr) chat_->serve(nullptr);
        if (roomWatch_ != nullptr) roomWatch_->serve(nullptr);
        if (trades_ != nullptr) trades_->serve(nullptr);
        if (!app_.quitting()) hideWaiting();
    }

    // The Chat window's line: said to the room as the commissioner's.
    std::string say(const std::string& text) override {
        room_.commissionerSays(cp437ToUtf8(text));
        return "";
    }

    // The Draft Room window's desk: the host's commands, by the room's
    // own rules.
    std::vector<RoomSeatRow> seatRows() const override {
        std::vector<RoomSeatRow> rows;
        for (const RoomSeat& seat : room_.seats())
            rows.push_back({seat.team, seat.teamName, shownUser(seat.user, 16), seat.connections});
        return rows;
    }
    int connections() const override { return static_cast<int>(room_.connectionCount()); }
    int timerSeconds() const override { return room_.timerSeconds(); }
    std::string setTimer(int seconds) override {
        const std::string said = room_.setTimer(seconds);
        forget();
        return said;
    }
    bool paused() const override { return room_.paused(); }
    void setPaused(bool paused) override {
        room_.setPaused(paused);
        forget();
    }

    // The Trade window's desk on the commissioner's screen: an offer made
    // here is his swap of any two picks still to be made, as the host's
    // `swap R1:T1=R2:T2`; the coaches' offers are listed for their teams to
    // answer.
    std::vector<TradeOfferShown> offers() override {
        std::vector<TradeOfferShown> shown;
        for (const auto& [id, offer] : room_.openOffers())
            shown.push_back({id,
                             offer.fromTeam,
                             offer.fromName,
                             offer.toTeam,
                             offer.toName,
                             {offer.give.round, offer.give.team},
                             {offer.get.round, offer.get.team},
                             false});
        return shown;
    }
    std::string offer(const PickRef& give, const PickRef& get) override {
        const std::string why = room_.swap({give.round, give.team}, {get.round, get.team});
        forget();
        return why;
    }
    std::string accept(int /*id*/) override { return "Only The Team Offered Answers An Offer"; }
    std::string decline(int /*id*/) override { return "Only The Team Offered Answers An Offer"; }
    bool swapsAtOnce() const override { return true; }

    void serve(DraftSession& session, const DraftJournal* resumed) override {
        session_ = &session;
        room_.drafting(session);
        room_.serve(session, resumed);
        if (chat_ != nullptr) chat_->serve(this);
        if (roomWatch_ != nullptr) roomWatch_->serve(this);
        if (trades_ != nullptr) trades_->serve(this);
        room_.holdWith([this] { return hold(); });
        room_.waitWith([this](const PlayTurn& turn, int timeoutMs) { wait(turn, timeoutMs); });
        // The room is served whatever this screen shows: the picks
        // streaming by, a question, the board.
        app_.setWatch([this] { serveRoom(); }, kServeMs);
    }

    void pickMade(const DraftPick& pick) override {
        room_.pickMade(pick);
        forget();
    }

    PickAnswer choosePick(const HumanTurn& turn, PickSource& screen) override {
        lastRound_ = turn.round;
        // A human-owned team without a seat is this screen's, as ever.
        if (!room_.seated(turn.evalTeam)) {
            room_.turnOnScreen(true);
            struct Off {
                ScreenRoom& room;
                ~Off() { room.turnOnScreen(false); }
            } off{room_};
            return screen.choosePick(turn);
        }
        human_ = &turn;
        screen_ = &screen;
        pickHere_ = false;
        struct Done {
            WindowedHost& host;
            ~Done() {
                host.human_ = nullptr;
                host.screen_ = nullptr;
                host.hideWaiting();
            }
        } done{*this};
        return room_.choosePick(turn);
    }

    void finished(const DraftRun& run, bool completed) override {
        PlayEnd end;
        end.completed = completed;
        end.league = run.leaguePath();
        end.journal = session_ != nullptr ? session_->journalPath() : std::string();
        end.report = run.reportPath();
        end.csv = run.csvPath();
        end.backup = run.backupPath();
        end.picksMade = run.picksMade();
        end.round = lastRound_;
        app_.setWatch({});
        if (chat_ != nullptr) chat_->serve(nullptr);
        if (roomWatch_ != nullptr) roomWatch_->serve(nullptr);
        if (trades_ != nullptr) trades_->serve(nullptr);
        room_.finished(end);
        forget();
    }

  private:
    void serveRoom() {
        room_.serveNow();
        forget();
    }

    // The room's lines for a terminal of its own (zandrel host's standard
    // output): this screen shows the draft instead.
    void forget() {
        said_.str("");
        said_.clear();
    }

    // The turn on now waits for its next request.
    void wait(const PlayTurn& turn, int timeoutMs) {
        if (app_.quitting()) throw HostRoom::AnsweredHere{PickAnswer::quitDraft()};
        if (pickHere_ || !room_.seatPlayed(turn.team)) {
            pickHere(turn);
            return;
        }
        showWaiting(turn);
        const int slice = timeoutMs < 0 ? kServeMs : std::min(timeoutMs, kServeMs);
        bool chatAsked = false;
        const char* window = nullptr;
        const bool chats = chat_ != nullptr && chat_->desk() != nullptr;
        app_.pauseWatchingKeys(slice, [&](const Event& key) {
            if (isPickHereKey(key)) pickHere_ = true;
            chatAsked = chats && isChatKey(key);
            if (roomWatch_ != nullptr && isRoomKey(key)) window = "Room";
            if (trades_ != nullptr && trades_->desk() != nullptr && isTradeKey(key))
                window = "Trade";
            if (isBoardKey(key)) window = "Board";
            return pickHere_ || chatAsked || window != nullptr;
        });
        // The room waits while the line is typed, as while the board is
        // open between the picks.
        if (chatAsked) showChat(app_, *chat_);
        if (window != nullptr) showWhileWaiting(turn, window);
        serveRoom();
    }

    // The Draft Room, Trade Picks or the Draft Board, opened while the turn
    // is another terminal's: the room served all the while, and the window
    // closed the moment the turn has something to take up (the coach's
    // request, his leaving, the clock run out), so none left open holds up
    // the coach's pick.
    void showWhileWaiting(const PlayTurn& turn, const std::string& window) {
        app_.setWatch(
            [this, &turn, &window] {
                serveRoom();
                if ((room_.turnAsked() || !room_.seatPlayed(turn.team)) && app_.isLoaded(window))
                    app_.form(window).unload();
            },
            kServeMs);
        if (window == "Room")
            showRoom(app_, *roomWatch_);
        else if (window == "Trade")
            showTrades(app_, *trades_);
        else
            showDraftBoard(app_);
        app_.setWatch([this] { serveRoom(); }, kServeMs);
    }

    // The draft paused between two picks: the room served, the Draft
    // window saying so, until it is resumed (false: the program quits).
    bool hold() {
        if (app_.quitting()) return false;
        showText("Draft Paused\r\rR: Draft Room");
        bool chatAsked = false;
        bool roomAsked = false;
        const bool chats = chat_ != nullptr && chat_->desk() != nullptr;
        app_.pauseWatchingKeys(kServeMs, [&](const Event& key) {
            chatAsked = chats && isChatKey(key);
            roomAsked = roomWatch_ != nullptr && isRoomKey(key);
            return chatAsked || roomAsked;
        });
        if (chatAsked) showChat(app_, *chat_);
        if (roomAsked) showRoom(app_, *roomWatch_);
        serveRoom();
        if (!room_.paused()) hideWaiting();
        return !app_.quitting();
    }

    // This screen's Player Evaluation screen answers the turn, unless the
    // seat's coach comes (the turn is his again) or the clock runs out
    // first (the clock picks).
    void pickHere(const PlayTurn& turn) {
        hideWaiting();
        const bool forAbsentCoach = !pickHere_;
        bool handedBack = false;
        bool timeUp = false;
        int shownClock = -2;
        app_.setWatch(
            [&] {
                serveRoom();
                if (forAbsentCoach && room_.seatPlayed(turn.team)) handedBack = true;
                const int left = room_.clockLeftMs();
                if (left == 0 && !room_.paused()) timeUp = true;
                if (!app_.isLoaded("Eval")) return;
                Form& eval = app_.form("Eval");
                const int seconds = left < 0 ? -1 : (left + 999) / 1000;
                if (seconds >= 0 && seconds != shownClock) {
                    shownClock = seconds;
                    eval.setCaption(turn.teamName + " | Round : " + std::to_string(turn.round) +
                                    " | Clock : " + std::to_string(seconds));
                }
                if (handedBack || timeUp) eval.hide();
            },
            kServeMs);
        const PickAnswer answer = screen_->choosePick(*human_);
        app_.setWatch([this] { serveRoom(); }, kServeMs);
        // An answer given here while the draft is paused waits, as every
        // pick does, until it is resumed.
        while (!handedBack && !timeUp && room_.paused() && hold()) {
        }
        if (app_.quitting()) throw HostRoom::AnsweredHere{PickAnswer::quitDraft()};
        // The room goes on with the turn: the coach's requests, or the
        // clock's pick.
        if (handedBack || timeUp) return;
        throw HostRoom::AnsweredHere{answer};
    }

    void showWaiting(const PlayTurn& turn) {
        const int left = room_.clockLeftMs();
        std::string text = "Waiting For\r" + shownUser(room_.seatUser(turn.team), 14) + "\r";
        if (room_.paused())
            text += "Paused";
        else if (left >= 0)
            text += "Clock : " + std::to_string((left + 999) / 1000);
        text += "\r\rP: Pick For\rThis Team";
        showText(text);
    }

    void showText(const std::string& text) {
        if (text == waitingText_) return;
        waitingText_ = text;
        Label& label = draft_.label(kDraftWaiting);
        label.setCaption(literalCaption(text));
        label.setVisible(true);
    }

    void hideWaiting() {
        if (waitingText_.empty()) return;
        waitingText_.clear();
        draft_.label(kDraftWaiting).setVisible(false);
    }

    App& app_;
    Form& draft_;
    ChatWatch* chat_;
    RoomWatch* roomWatch_;
    TradeWatch* trades_;
    std::ostringstream said_;
    ScreenRoom room_;
    DraftSession* session_ = nullptr;
    const HumanTurn* human_ = nullptr;
    PickSource* screen_ = nullptr;
    bool pickHere_ = false;  // P was pressed: this screen answers the turn
    int lastRound_ = 0;      // of the last human turn asked
    std::string waitingText_;
};

}  // namespace

DraftHostFactory windowedHost(ChatWatch* chat, RoomWatch* room, TradeWatch* trades) {
    return [chat, room, trades](App& app, AppState& state,
                                Form& draft) -> std::unique_ptr<DraftHost> {
        HostOptions options;
        const std::vector<TeamDraftInfo>& teams = state.settings.draftInfo;
        for (std::size_t t = 1; t < state.seatUser.size() && t < teams.size(); ++t) {
            if (state.seatUser[t].empty() || !teams[t].isHuman()) continue;
            if (const auto uid = userNamed(state.seatUser[t]))
                options.seats[static_cast<int>(t)] = *uid;
        }
        bool journalSeats = false;
        if (state.resume) {
            const std::vector<long> seats = state.resume->journal.seats();
            journalSeats = std::any_of(seats.begin(), seats.end(), [](long s) { return s >= 0; });
        }
        if (options.seats.empty() && !journalSeats) return nullptr;
        options.timer = state.seatTimer;
        options.league = state.leaguePath;
        // The commissioner's commands are this screen's keys, not a stream.
        options.stdinFd = -1;
        draft.addKeyHelp("P", "Pick Here For The Seat Whose Coach Has The Turn Elsewhere");
        if (room != nullptr)
            draft.addKeyHelp("R", "Draft Room: The Seats, The Pick Clock, Pause And Resume");
        return std::make_unique<WindowedHost>(app, draft, std::move(options), chat, room, trades);
    };
}

}  // namespace zandrel
