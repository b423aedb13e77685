#pragma once
// The host's side of a draft room: the desk of a line draft whose human
// turns are played over the league's socket. Every connection sees every
// pick; a turn goes to the connections that play its seat (and the
// commissioner's), whose requests are answered as `zandrel play` answers
// them; the commissioner's commands come on standard input. One thread: the
// room is served while the draft waits for a seated turn and between the
// computer's picks, so a pause holds every pick.
#include <sys/types.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/play/line_draft.h"
#include "cli/play/play_desk.h"
#include "net/line_connection.h"
#include "net/room_socket.h"
#include "protocol/play_text.h"
#include "protocol/room_events.h"

namespace zandrel {

struct HostOptions {
    std::map<int, uid_t> seats;  // team -> its coach
    int timer = 0;               // seconds of the pick clock, 0 for none
    bool spectatorsAll = false;
    std::vector<uid_t> spectators;
    std::string league;  // as given
    int stdinFd = 0;     // the commissioner's commands
};

class HostRoom : public LineDesk {
  public:
    static constexpr std::size_t kMaxConnections = 256;
    // Requests of one connection kept for the turns to come; past it they
    // are refused, so that a peer cannot grow the host without bound while
    // no seated turn drains them.
    static constexpr std::size_t kMaxWaitingRequests = 64;

    HostRoom(HostOptions options, std::ostream& out, std::ostream& err);
    ~HostRoom() override;

    void serve(DraftSession& session, const DraftJournal* resumed) override;
    void flushCount() override {}
    bool outputLost() const override { return false; }
    int lastRound() const override { return desk_.lastRound(); }
    void finished(const PlayEnd& end) override;
    PickAnswer choosePick(const HumanTurn& turn) override;
    void pickMade(const DraftPick& pick) override;

    // Where a seated turn waits for its next request, up to timeoutMs (-1:
    // until something comes): by default the room's own poll of the socket
    // and standard input. A host with a screen of its own waits in the
    // screen's event loop instead, serving the room (serveNow) as it goes;
    // it may answer the turn itself by throwing AnsweredHere.
    using Wait = std::function<void(const PlayTurn& turn, int timeoutMs)>;
    void waitWith(Wait wait) { wait_ = std::move(wait); }
    // The answer the host's own screen gave to the turn on now.
    struct AnsweredHere {
        PickAnswer answer;
    };
    // Serves what the socket holds now, without waiting.
    void serveNow() { pump(0); }
    // Whether the team has a seat in this room.
    bool seated(int team) const { return seats_.count(team) != 0; }
    // Whether a connection plays the seat now: its coach's, or the
    // commissioner's that named it with --team.
    bool seatPlayed(int team) const;
    // The user who holds the team's seat, by name ("" for no seat).
    std::string seatUser(int team) const;
    // The pick clock of the turn on now: milliseconds left, -1 when none runs.
    int clockLeftMs() const;
    bool paused() const { return paused_; }
    // A line the commissioner says, as `say TEXT` does.
    void commissionerSays(const std::string& typed);

    // The commissioner's commands, whether typed on standard input or given
    // on the host's own screen: one rule each.
    // `pause` and `resume`: while paused the clock stands and every pick,
    // the computer's too, waits.
    void setPaused(bool paused);
    // `timer SECONDS`: the clock of every turn from now on (0: none), the
    // turn on now's started again. What is said of it.
    std::string setTimer(int seconds);
    int timerSeconds() const { return timerSeconds_; }
    // `seats`: each seat, its coach and his connections now.
    std::vector<RoomSeat> seats() const;
    std::size_t connectionCount() const { return members_.size(); }
    // `swap R1:T1=R2:T2`: the two picks traded, told to every connection;
    // why not ("" when made).
    std::string swap(const RoomPickRef& first, const RoomPickRef& second);
    // Whether the turn on now has something to take up: a request waiting
    // (its coach's pick among them), a take-back or quit asked, or its clock
    // run out. A window open on the host's own screen closes for it.
    bool turnAsked() const;
    // A human turn without a seat is on, played on the host's own screen:
    // its pick is on the clock, no longer to be traded.
    void turnOnScreen(bool on) { turnOnScreen_ = on; }
    // The offers the coaches have made and not had answered.
    const std::map<int, RoomTradeOffer>& openOffers() const { return offers_; }

    // Where a pause between two picks waits, called again while the draft
    // is paused until it returns false: by default the room's own poll. A
    // host with a screen of its own waits in its event loop.
    using Hold = std::function<bool()>;
    void holdWith(Hold hold) { hold_ = std::move(hold); }

  protected:
    // Each change of the pick clock: a turn's clock started or set again,
    // said at ten seconds and at each of the last five, a pause, a resume,
    // the turn answered (no turn on). On the room's thread.
    virtual void clockChanged(const RoomClock& /*clock*/) {}
    // Each line said in the room, as every connection is told it (UTF-8,
    // control bytes dropped).
    virtual void chatSaid(const std::string& /*from*/, const std::string& /*text*/) {}
    // Each change of the open offers or of who holds the picks: an offer
    // made, answered or withdrawn, a swap made. On the room's thread.
    virtual void tradesChanged() {}

  private:
    enum class Role { Coach, Commissioner, Spectator };
    struct Member;
    class Voice;
    friend class Voice;
    struct Pending {
        int member = 0;
        PlayRequest request;
    };
    struct TimerRanOut {};

    // Serves the socket and standard input for up to timeoutMs (0: what is
    // there now, -1: until something comes).
    void pump(int timeoutMs);
    void accept();
    void readCommands();
    void command(const std::string& line);
    void hello(Member& member, const std::string& line);
    void request(Member& member, const std::string& line);
    void leave(Member& member, const std::string& why, int exit);
    // Queues text for the member; past the bound it is dropped and told.
    void deliver(Member& member, const std::string& text);
    // Words an event in the member's form.
    template <typename Write>
    void tell(Member& member, Write write);
    template <typename Write>
    void tellAll(Write write);
    void sweep();
    Member* member(int id);
    bool mayAct(const Member& member, int team) const;
    void recordSeats();
    // A line said in the room: to every connection, standard output and
    // chatSaid.
    void chat(const std::string& from, const std::string& typed);
    // The pick clock of the turn on now.
    void startClock();
    void sayTimer();
    // Tells clockChanged the clock as it stands.
    void tellClock();
    // The next request for the turn on now, after the prompt; throws
    // TimerRanOut when the clock runs out first.
    PlayRequest next(const PlayTurn& turn);
    void shownTurn(const PlayTurn& turn);
    void offerTrade(Member& member, const RoomRequest& request);
    void answerTrade(Member& member, const RoomRequest& request);
    // Why a swap of these two picks cannot be made now ("" when it can).
    std::string swapRefusal(const RoomPickRef& first, const RoomPickRef& second) const;
    void withdrawStaleOffers();

    HostOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    std::istringstream noInput_;
    PlayText plain_;
    std::unique_ptr<Voice> voice_;
    PlayDesk desk_;
    RoomListener listener_;
    std::vector<std::unique_ptr<Member>> members_;
    int nextMember_ = 1;
    DraftSession* session_ = nullptr;
    std::map<int, uid_t> seats_;
    std::map<int, uid_t> journalSeats_;
    bool seatsRecorded_ = false;
    bool resumed_ = false;
    int answersAtStart_ = 0;
    std::string stdinBuffer_;
    bool stdinOpen_ = true;

    const HumanTurn* turn_ = nullptr;
    std::optional<PlayTurn> shown_;
    int replyTo_ = 0;  // the member whose request is being answered; 0: standard output
    std::deque<Pending> pending_;
    bool undoAsked_ = false;
    bool redoAsked_ = false;
    bool quitAsked_ = false;
    bool paused_ = false;
    int timerSeconds_ = 0;
    bool clockRunning_ = false;
    std::chrono::steady_clock::time_point deadline_;
    int pausedLeftMs_ = 0;
    int lastTimerShown_ = -1;

    std::map<int, RoomTradeOffer> offers_;
    int nextOffer_ = 1;
    Wait wait_;
    Hold hold_;
    bool turnOnScreen_ = false;
};

}  // namespace zandrel
