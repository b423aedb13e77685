/*
 * Runs a draft whose seats are played over a socket: it lets connections in, feeds their requests
 * to the desk that settles a turn, and sends what happens back in each connection's own form.
 * choosePick() gives a human turn to the desk, which shows it through Voice and asks next() for
 * requests; next() takes them from pending_ and otherwise waits in pump(), which polls the
 * listener, the commissioner's input and the members. Requests about the turn are queued there,
 * while chat, seats and trades are dealt with as they are read. serve() must come first, since the
 * rest leans on the session it keeps. A member that goes is only flagged; sweep() and finished()
 * do the erasing, so loops over members_ stay valid.
 */
#include "cli/live/host_room.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>

#include "cli/play/play_lists.h"
#include "engine/picks/pick_table.h"
#include "engine/run/draft_run.h"
#include "net/peer_user.h"
#include "protocol/play_json.h"
#include "text/cp437.h"
#include "users/user_lookup.h"

namespace zandrel {

namespace {

using Clock = std::chrono::steady_clock;

// Names the requests that next() refuses while the draft is paused. Other requests stay open in a
// pause, undo and redo among them.
bool makesAPick(PlayRequest::Kind kind) {
    using Kind = PlayRequest::Kind;
    return kind == Kind::TakePlayer || kind == Kind::TakeName || kind == Kind::TakeNumber ||
           kind == Kind::Follow;
}

constexpr const char* kCommands =
    "Commands: pause, resume, undo, redo, timer SECONDS, say TEXT, seats, "
    "swap R1:T1=R2:T2, quit.";

}  // namespace

// One connection, from accept() until it is erased. It is joined once hello() lets it in, closing
// while its last words go out, and gone when nothing more is sent or read. Waiting requests refer
// to it by id and not by pointer, since it may be erased before their turn comes.
struct HostRoom::Member {
    int id = 0;
    LineConnection link;
    // As the socket reports its peer, not as the client says; -1 when that could not be learned,
    // which hello() refuses.
    uid_t uid = 0;
    std::string user;
    bool joined = false;
    bool gone = false;
    // Told why it goes: only its last words are sent, until they are or
    // 30 seconds are up.
    bool closing = false;
    std::chrono::steady_clock::time_point closingUntil;
    RoomForm form = RoomForm::Text;
    Role role = Role::Spectator;
    std::vector<int> teams;   // the seats it plays (the commissioner: the one it names)
    std::size_t waiting = 0;  // its requests in pending_
    // writer writes into buffer, and tell() empties it after each message. Both streams stand
    // before writer because members are destroyed in reverse order, so writer goes first.
    std::istringstream noInput;
    std::ostringstream buffer;
    std::unique_ptr<PlayProtocol> writer;
};

// The desk's words, addressed: a turn to the connections that play its
// seat, every other answer to the connection whose request it answers (or
// to standard output for the commissioner's own commands), a take-back to
// everyone.
class HostRoom::Voice : public PlayProtocol {
  public:
    explicit Voice(HostRoom& room) : room_(room) {}

    // started, picked and ended do nothing here because the room sends these itself, from hello(),
    // pickMade() and finished().
    void started(const PlayStart& /*start*/) override {}
    void picked(const DraftPick& /*pick*/) override {}
    void counted(int /*count*/, int /*lastPick*/) override {}
    void turn(const PlayTurn& turn) override { room_.shownTurn(turn); }
    void players(const std::string& what, const std::vector<PlayPlayer>& list) override {
        reply([&](PlayProtocol& p) { p.players(what, list); });
    }
    void needs(int team, const std::string& teamName, const PlayNeeds& needs) override {
        reply([&](PlayProtocol& p) { p.needs(team, teamName, needs); });
    }
    void queue(int team, const std::string& teamName, const std::vector<PlayPlayer>& list,
               const std::vector<bool>& available, const PlayQueueSwitches& switches) override {
        reply([&](PlayProtocol& p) { p.queue(team, teamName, list, available, switches); });
    }
    void roster(int team, const std::string& teamName,
                const std::vector<const DraftPick*>& picks) override {
        reply([&](PlayProtocol& p) { p.roster(team, teamName, picks); });
    }
    void board(int round, const std::vector<const DraftPick*>& picks) override {
        reply([&](PlayProtocol& p) { p.board(round, picks); });
    }
    void undone(const DraftPick& pick) override {
        room_.plain_.undone(pick);
        room_.out_.flush();
        room_.tellAll([&](PlayProtocol& p) { p.undone(pick); });
    }
    void redone(const PlayPlayer& player) override {
        room_.plain_.redone(player);
        room_.out_.flush();
        room_.tellAll([&](PlayProtocol& p) { p.redone(player); });
    }
    void refused(const std::string& why, bool help) override {
        reply([&](PlayProtocol& p) { p.refused(why, help); });
    }
    void help() override {
        reply([&](PlayProtocol& p) { p.help(); });
    }
    void ended(const PlayEnd& /*end*/) override {}
    PlayRequest next(const PlayTurn& turn) override { return room_.next(turn); }
    // Says yes to whatever player is asked about, so no question goes back to the connection.
    bool confirm(const PlayPlayer& /*player*/, bool& /*end*/) override { return true; }
    bool writable() const override { return true; }

  private:
    template <typename Write>
    void reply(Write write) {
        // next() sets replyTo_ just before it returns a request, so the desk's answer finds the
        // one who asked. If that connection has gone meanwhile, member() gives null and the answer
        // is printed on standard output.
        if (Member* m = room_.member(room_.replyTo_)) {
            room_.tell(*m, write);
        } else {
            write(room_.plain_);
            room_.out_.flush();
        }
    }

    HostRoom& room_;
};

// Voice keeps only a reference to the room, so it can be made while the room is still being built.
// desk_ is given *voice_, so voice_ has to exist before it.
HostRoom::HostRoom(HostOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)),
      out_(out),
      err_(err),
      plain_(noInput_, out, true),
      voice_(std::make_unique<Voice>(*this)),
      desk_(*voice_, false),
      timerSeconds_(options_.timer) {}

// Defined here because Member and Voice are complete types only in this place, and destroying a
// unique_ptr needs the complete type.
HostRoom::~HostRoom() = default;

template <typename Write>
void HostRoom::tell(Member& m, Write write) {
    // Has to come before the write: until hello() has let the member in there is no writer to
    // call.
    if (m.gone || m.closing || !m.joined) return;
    write(*m.writer);
    std::string text = m.buffer.str();
    m.buffer.str("");
    if (!text.empty()) deliver(m, text);
}

template <typename Write>
void HostRoom::tellAll(Write write) {
    // tell() may flag a member as closing or gone but erases none, so the loop is not disturbed.
    for (auto& m : members_) tell(*m, write);
}

void HostRoom::deliver(Member& m, const std::string& text) {
    // Nothing of the draft reaches a connection before it is let in.
    if (m.gone || m.closing || !m.joined) return;
    // A failed send has two causes, told apart here. If the bytes already waiting plus this text
    // pass kMaxBehind, the peer is there but too slow, and it is told why it is dropped; otherwise
    // the connection itself has failed and there is nobody to tell.
    if (m.link.send(text)) return;
    if (m.link.behind() + text.size() > LineConnection::kMaxBehind) {
        leave(m, "Dropped: this connection fell 1 MiB behind the draft.", 3);
        return;
    }
    m.gone = true;  // the peer went
}

// Begins the goodbye; a second call does nothing, so the first reason stands. exit is the status
// sent in the end line: 0 for a member who left by choice, 3 for one that was dropped. From here
// deliver() and tell() pass the member by, pump() sends what still waits, and sweep() erases it.
void HostRoom::leave(Member& m, const std::string& why, int exit) {
    if (m.gone || m.closing) return;
    m.closing = true;
    m.closingUntil = Clock::now() + std::chrono::seconds(30);
    // What waits is given up: the last words go out alone, on a line of
    // their own, after what the socket already holds.
    if (!m.link.replaceQueue(roomDroppedLine(m.form, why) + roomControlLine({"end", "", exit})) ||
        !m.link.waiting())
        m.gone = true;
    out_ << "Connection of " << printableText(m.user) << " closed: " << why << "\n";
    out_.flush();
}

// Finds a connection that can still be spoken to. One that is closing counts as absent, so null is
// an ordinary answer the callers have to expect.
HostRoom::Member* HostRoom::member(int id) {
    for (auto& m : members_)
        if (m->id == id && !m->gone && !m->closing) return m.get();
    return nullptr;
}

// Must not run while a loop over members_ or a Member pointer is in use, which is why pump() calls
// it last. It also cuts off a closing member that has not taken its last words in time.
void HostRoom::sweep() {
    const auto now = Clock::now();
    std::erase_if(members_, [&](const std::unique_ptr<Member>& m) {
        return m->gone || (m->closing && now >= m->closingUntil);
    });
}

// Whether this connection may play the team. A coach needs it among his own; a commissioner who
// named no team has an empty list and may act for any, while one who joined for a team acts for
// that one alone. A spectator may not act.
bool HostRoom::mayAct(const Member& m, int team) const {
    if (!m.joined || m.gone || m.closing) return false;
    const bool names = std::find(m.teams.begin(), m.teams.end(), team) != m.teams.end();
    if (m.role == Role::Coach) return names;
    if (m.role == Role::Commissioner) return m.teams.empty() || names;
    return false;
}

// Empty until serve() has set the session, as the team names come from it. The connections counted
// are those of coaches: a commissioner's is left out even when it plays the team.
std::vector<RoomSeat> HostRoom::seats() const {
    std::vector<RoomSeat> list;
    if (session_ == nullptr) return list;
    for (const auto& [team, uid] : seats_) {
        RoomSeat seat{team, session_->run().teamName(team), userNameOf(uid), 0};
        for (const auto& m : members_)
            if (m->joined && !m->gone && m->uid == uid && m->role == Role::Coach &&
                std::find(m->teams.begin(), m->teams.end(), team) != m->teams.end())
                ++seat.connections;
        list.push_back(std::move(seat));
    }
    return list;
}

// Seats come first from the journal of a resumed draft, and --seat then replaces them team by
// team. If the journal seats teams 1 and 4 and the command line names 4 and 6, then 1 stays as the
// journal has it and 4 and 6 are as typed.
void HostRoom::serve(DraftSession& session, const DraftJournal* resumed) {
    session_ = &session;
    desk_.serve(session, resumed);
    resumed_ = resumed != nullptr;
    if (resumed != nullptr) {
        // Indexed by team number, so slot 0 is skipped; a value below zero is a team without a
        // seat.
        const std::vector<long> journal = resumed->seats();
        for (std::size_t t = 1; t < journal.size(); ++t)
            if (journal[t] >= 0)
                journalSeats_[static_cast<int>(t)] = static_cast<uid_t>(journal[t]);
        answersAtStart_ = static_cast<int>(resumed->answers().given.size());
    }
    const DraftSettings& settings = session.run().settings();
    seats_ = journalSeats_;
    for (const auto& [team, uid] : options_.seats) {
        // A resumed draft has settings of its own, in which a team named by --seat may not be
        // human. Such a seat is reported and passed over rather than ending the host.
        if (team < 1 || static_cast<std::size_t>(team) >= settings.draftInfo.size() ||
            !settings.draftInfo[static_cast<std::size_t>(team)].isHuman()) {
            err_ << "zandrel host: team " << team
                 << " is not human-owned in the draft being resumed: its seat is not used\n";
            continue;
        }
        seats_[team] = uid;
    }
    // Opened last, when seats_ is complete, because hello() judges a connection by it.
    listener_.listen(options_.league);
    err_ << "zandrel host: the room of " << cp437ToUtf8(options_.league) << " listens on "
         << cp437ToUtf8(listener_.path()) << "\n";
}

// Tells the session the seats once, at the first human turn or the first pick, whichever comes
// first. Only a seat that differs from the resumed journal is recorded, so a resume with the same
// seats adds nothing.
void HostRoom::recordSeats() {
    if (seatsRecorded_) return;
    seatsRecorded_ = true;
    for (const auto& [team, uid] : seats_) {
        // The journal's numbers stop at a million: a larger uid is played
        // from the command line's --seat, each time the host is started.
        if (uid > 1000000) continue;
        const auto before = journalSeats_.find(team);
        if (before == journalSeats_.end() || before->second != uid)
            session_->recordSeat(team, static_cast<long>(uid));
    }
}

// One round of waiting and serving. timeoutMs is poll's own: -1 waits until something happens, 0
// only looks. Requests for the desk are left in pending_, for next() to take after this returns.
void HostRoom::pump(int timeoutMs) {
    std::vector<pollfd> fds;
    fds.push_back({listener_.fd(), POLLIN, 0});
    // Slots 0 and 1 are fixed, and entry i of polled sits at i + 2. poll ignores a negative
    // descriptor, so a closed standard input keeps its slot and the members do not shift.
    fds.push_back({stdinOpen_ ? options_.stdinFd : -1, POLLIN, 0});
    std::vector<Member*> polled;
    for (auto& m : members_) {
        if (m->gone) continue;
        // POLLOUT is asked for only while text waits. A socket with room to spare is writable all
        // the time, and poll would then return at once on every round.
        fds.push_back(
            {m->link.fd(), static_cast<short>(POLLIN | (m->link.waiting() ? POLLOUT : 0)), 0});
        polled.push_back(m.get());
    }
    const int ready = ::poll(fds.data(), fds.size(), timeoutMs);
    // The time ran out or a signal broke in. The sweep is still made, as a closing member's time
    // may be up.
    if (ready <= 0) {
        sweep();
        return;
    }
    // Connections accepted now are not in polled, so their first lines are read in the next round.
    // The pointers in polled survive the growth of members_, because it holds unique_ptrs.
    if (fds[0].revents & POLLIN) accept();
    // A pipe whose writer has gone may report POLLHUP without POLLIN; the read that follows
    // returns 0, which is how readCommands() learns of the end.
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) readCommands();
    for (std::size_t i = 0; i < polled.size(); ++i) {
        Member& m = *polled[i];
        const short got = fds[i + 2].revents;
        if (m.gone || got == 0) continue;
        if (got & POLLOUT) {
            // For a closing member, an emptied queue means its last words are out.
            if (!m.link.flush() || (m.closing && !m.link.waiting())) m.gone = true;
        }
        if (m.closing) {
            if (got & (POLLHUP | POLLERR)) m.gone = true;
            continue;
        }
        if (got & (POLLIN | POLLHUP | POLLERR)) {
            std::vector<std::string> lines;
            const LineConnection::Read read = m.link.receive(lines);
            // Lines that came in before the peer hung up are still handled, so a last chat line is
            // heard. hello() may refuse the member midway, and the remaining lines are then
            // dropped.
            for (const std::string& line : lines) {
                if (m.gone) break;
                if (!m.joined)
                    hello(m, line);
                else
                    request(m, line);
            }
            if (read == LineConnection::Read::TooLong)
                leave(m, "Dropped: a line longer than 64 KiB.", 3);
            else if (read == LineConnection::Read::Closed && !m.gone) {
                m.gone = true;
                out_ << "Connection of " << printableText(m.user) << " closed.\n";
                out_.flush();
            }
        }
    }
    sweep();
}

// Takes in connections until the listener has no more to give. A new member is only noted with the
// user at its other end; what it may do is settled by hello() on its first line.
void HostRoom::accept() {
    while (true) {
        const int fd = listener_.accept();
        if (fd < 0) return;
        // Members still closing count towards the limit. The refusal goes straight to the socket
        // since no Member is made for it, and MSG_NOSIGNAL keeps a peer that has already gone from
        // raising SIGPIPE.
        if (members_.size() >= kMaxConnections) {
            const std::string line =
                roomControlLine({"refused", "The Room Is Full: 256 Connections", 1});
            [[maybe_unused]] const ssize_t n = ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
            ::close(fd);
            continue;
        }
        auto m = std::make_unique<Member>();
        m->id = nextMember_++;
        m->link = LineConnection(fd);
        const auto peer = peerUserOf(fd);
        m->uid = peer ? peer->uid : static_cast<uid_t>(-1);
        m->user = peer ? userNameOf(peer->uid) : "unknown";
        members_.push_back(std::move(m));
    }
}

// Settles on the first line whether the connection comes in, and as what. The order counts: the
// user who runs the host is the commissioner even if he also holds a seat, a seat holder is a
// coach even if he is listed as a spectator too, and whoever is left must be allowed to watch. One
// let in is sent the draft from its start, so it can join at any point.
void HostRoom::hello(Member& m, const std::string& line) {
    RoomHello said;
    // Sends on the link itself, as deliver() drops text for a member not yet joined, and drains it
    // so that the line has a moment to go out before the member is swept.
    auto refuse = [&](const std::string& why) {
        const std::string text = roomControlLine({"refused", why, 1});
        m.link.send(text);
        m.link.drain(200);
        m.gone = true;
        out_ << "Refused " << printableText(m.user) << ": " << why << "\n";
        out_.flush();
    };
    if (!parseRoomHello(line, said)) return refuse("Not A Request To Join A Draft");
    const std::string noSeat = "No Seat In This Draft For " + m.user;
    // A seat alone is not enough: the user must also be able to read the league. The refusal is
    // worded as it is for a user without a seat.
    if (m.uid == static_cast<uid_t>(-1) || !userMayRead(m.uid, options_.league))
        return refuse(noSeat);
    std::vector<int> held;
    for (const auto& [team, uid] : seats_)
        if (uid == m.uid) held.push_back(team);
    const DraftRun& run = session_->run();
    if (m.uid == ::geteuid()) {
        m.role = Role::Commissioner;
        // With no team named, the commissioner's list stays empty, which mayAct() takes as leave
        // to act for any team.
        if (said.team != 0) {
            if (said.team > run.teamCount() ||
                !run.settings().draftInfo[static_cast<std::size_t>(said.team)].isHuman())
                return refuse("No Seat For Team " + std::to_string(said.team) + " In This Draft");
            m.teams = {said.team};
        }
    } else if (!held.empty()) {
        m.role = Role::Coach;
        if (said.team != 0) {
            if (std::find(held.begin(), held.end(), said.team) == held.end())
                return refuse(noSeat + " At Team " + std::to_string(said.team));
            m.teams = {said.team};
        } else {
            // A coach who names no team plays all his seats from the one connection.
            m.teams = held;
        }
    } else if (options_.spectatorsAll ||
               std::find(options_.spectators.begin(), options_.spectators.end(), m.uid) !=
                   options_.spectators.end()) {
        m.role = Role::Spectator;
    } else {
        return refuse(noSeat);
    }
    m.form = said.form;
    if (m.form == RoomForm::Json)
        m.writer = std::make_unique<PlayJson>(m.noInput, m.buffer);
    else
        m.writer = std::make_unique<PlayText>(m.noInput, m.buffer, true);
    // Set before anything is sent, because deliver() and tell() pass over a member that has not
    // joined, and after writer is made, because tell() calls it.
    m.joined = true;
    // The league being drafted (a copy in --output's folder, perhaps): where
    // a windowed join reads the draft's files and journal.
    std::error_code noPath;
    const std::string drafted =
        session_ == nullptr
            ? std::string()
            : std::filesystem::absolute(session_->run().leaguePath(), noPath).string();
    deliver(m, roomControlLine({"welcome", drafted, 0}));
    const char* role = m.role == Role::Coach          ? "coach"
                       : m.role == Role::Commissioner ? "commissioner"
                                                      : "spectator";
    deliver(m, roomWelcomeLine(m.form, m.user, role, m.teams));
    // The draft as it stands: its start, every pick made, the seats, the
    // clock.
    PlayStart start = playStartOf(run, options_.league);
    // Both figures are those of the host's start, not of this moment, so a late joiner is told the
    // same start as an early one.
    start.resumed = resumed_;
    start.answersGiven = answersAtStart_;
    tell(m, [&](PlayProtocol& p) {
        p.started(start);
        for (const DraftPick& pick : run.picks()) p.picked(pick);
    });
    deliver(m, roomSeatsLine(m.form, seats()));
    if (paused_) deliver(m, roomPausedLine(m.form, true));
    // An open offer is shown only to those who may act for one of its two teams.
    for (const auto& [id, offer] : offers_)
        if (mayAct(m, offer.toTeam) || mayAct(m, offer.fromTeam))
            deliver(m, roomTradeOfferLine(m.form, offer));
    // The turn on now to those who play it; its clock to everyone, since
    // every screen shows the pick clock, not only the seat's.
    if (turn_ != nullptr && shown_) {
        // Reached only once the desk has shown the turn. A connection that joins earlier gets the
        // turn from shownTurn(), along with the others.
        const bool plays = mayAct(m, shown_->team);
        if (plays) tell(m, [&](PlayProtocol& p) { p.turn(*shown_); });
        if (clockRunning_)
            deliver(m, roomTimerLine(m.form, shown_->team, shown_->teamName,
                                     (clockLeftMs() + 999) / 1000));
        if (plays && m.form == RoomForm::Text) deliver(m, playPromptOf(*shown_) + "\n");
    }
    out_ << "Joined: " << printableText(m.user) << ", " << role;
    for (int t : m.teams) out_ << " " << t;
    out_ << ".\n";
    out_.flush();
}

// Sorts a joined member's line. Chat, seats, trades, leaving, help and requests that cannot be
// read are dealt with at once, in or out of turn; the rest is for the desk and waits in pending_
// until next() takes it. Chat and seats come before the test of the role, so spectators have them
// too.
void HostRoom::request(Member& m, const std::string& line) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) return;
    const RoomRequest r = parseRoomRequest(m.form, line);
    switch (r.kind) {
        case RoomRequest::Kind::Say:
            chat(m.user, r.text);
            return;
        case RoomRequest::Kind::Seats:
            deliver(m, roomSeatsLine(m.form, seats()));
            return;
        case RoomRequest::Kind::Trade:
            offerTrade(m, r);
            return;
        case RoomRequest::Kind::Accept:
        case RoomRequest::Kind::Decline:
            answerTrade(m, r);
            return;
        case RoomRequest::Kind::Play:
            break;
    }
    using Kind = PlayRequest::Kind;
    // From a member these close his own connection only; the draft is quit by the commissioner's
    // command on standard input.
    if (r.play.kind == Kind::Quit || r.play.kind == Kind::End) {
        leave(m, "You left the draft; it goes on.", 0);
        return;
    }
    if (r.play.kind == Kind::Help) {
        tell(m, [](PlayProtocol& p) { p.help(); });
        return;
    }
    if (r.play.kind == Kind::Invalid) {
        tell(m, [&](PlayProtocol& p) { p.refused(r.play.text, true); });
        return;
    }
    if (m.role == Role::Spectator) {
        deliver(m, roomRefusedLine(m.form, "A spectator watches: he makes no requests."));
        return;
    }
    // Counted for each connection, so one that sends too much is refused while the others still
    // get their requests in. next() lowers the count as it takes a request out.
    if (m.waiting >= kMaxWaitingRequests) {
        deliver(m, roomRefusedLine(m.form, "Refused: " + std::to_string(kMaxWaitingRequests) +
                                               " of your requests already wait for a turn."));
        return;
    }
    ++m.waiting;
    pending_.push_back({m.id, r.play});
}

// Reads once for each time poll reports input, since a second read could block the whole room. A
// line not yet finished stays in stdinBuffer_ until its end arrives.
void HostRoom::readCommands() {
    char buffer[4096];
    const ssize_t n = ::read(options_.stdinFd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
        // The end of the commissioner's input ends nothing.
        stdinOpen_ = false;
        // A last line without a newline is still carried out.
        if (!stdinBuffer_.empty()) command(std::exchange(stdinBuffer_, ""));
        return;
    }
    stdinBuffer_.append(buffer, static_cast<std::size_t>(n));
    std::size_t at;
    while ((at = stdinBuffer_.find('\n')) != std::string::npos) {
        const std::string line = stdinBuffer_.substr(0, at);
        stdinBuffer_.erase(0, at + 1);
        command(line);
    }
    // What is left has no newline yet. Past kMaxLine it is thrown away, so that input without line
    // ends cannot fill the memory.
    if (stdinBuffer_.size() > LineConnection::kMaxLine) stdinBuffer_.clear();
}

// undo, redo and quit only raise flags, because the desk can take them only as the answer of
// next(). The other commands act at once, in or out of a turn. A command that takes no words but
// is given some falls through to the list of commands.
void HostRoom::command(const std::string& raw) {
    const auto [word, rest] = commandWords(raw);
    if (word.empty()) return;
    auto say = [&](const std::string& text) {
        out_ << text << "\n";
        out_.flush();
    };
    if (word == "pause" && rest.empty()) {
        setPaused(true);
    } else if (word == "resume" && rest.empty()) {
        setPaused(false);
    } else if ((word == "undo" || word == "redo") && rest.empty()) {
        (word == "undo" ? undoAsked_ : redoAsked_) = true;
        if (turn_ == nullptr) say("The " + word + " is made at the next seated turn.");
    } else if (word == "timer") {
        int seconds = -1;
        // Six digits at most keep std::stoi in range. Anything else leaves -1 and is refused,
        // while 0 is a proper value that turns the clock off.
        if (!rest.empty() && rest.size() <= 6 &&
            rest.find_first_not_of("0123456789") == std::string::npos)
            seconds = std::stoi(rest);
        if (seconds < 0) return say("timer takes a whole number of seconds (0: no clock).");
        say(setTimer(seconds));
    } else if (word == "say") {
        commissionerSays(rest);
    } else if (word == "seats" && rest.empty()) {
        out_ << roomSeatsLine(RoomForm::Text, seats());
        out_ << members_.size() << (members_.size() == 1 ? " connection" : " connections") << ".\n";
        out_.flush();
    } else if (word == "swap") {
        const auto equals = rest.find('=');
        RoomPickRef first, second;
        if (equals == std::string::npos || !parseRoomPickRef(rest.substr(0, equals), first) ||
            !parseRoomPickRef(rest.substr(equals + 1), second))
            return say("swap takes R1:T1=R2:T2.");
        const std::string why = swap(first, second);
        if (!why.empty()) return say(why);
    } else if (word == "quit" && rest.empty()) {
        quitAsked_ = true;
        paused_ = false;
        if (turn_ == nullptr) say("The draft is quit at the next seated turn.");
    } else {
        say(kCommands);
    }
}

std::string HostRoom::setTimer(int seconds) {
    timerSeconds_ = seconds;
    const std::string said =
        seconds == 0 ? "No pick clock."
                     : "The pick clock: " + std::to_string(seconds) + " seconds a turn.";
    // A turn already on starts again with the full new length; between turns the figure just waits
    // for the next one.
    if (turn_ != nullptr) {
        startClock();
        sayTimer();
    }
    return said;
}

// The commissioner's own trade, made without an offer or anyone's consent. Returns empty text when
// it is done and the reason when it is not; the check stands before session_->trade(), so a
// refused swap changes nothing. Its record has id 0, as it was no offer.
std::string HostRoom::swap(const RoomPickRef& first, const RoomPickRef& second) {
    const std::string why = swapRefusal(first, second);
    if (!why.empty()) return why;
    session_->trade({{first.round, first.team}, {second.round, second.team}});
    RoomTradeOffer done{0,
                        first.team,
                        session_->run().teamName(first.team),
                        second.team,
                        session_->run().teamName(second.team),
                        first,
                        second};
    for (auto& m : members_) deliver(*m, roomTradeLine(m->form, done, "accepted"));
    out_ << roomTradeLine(RoomForm::Text, done, "accepted");
    out_.flush();
    // Open offers may name a pick that has just changed hands.
    withdrawStaleOffers();
    tradesChanged();
    return "";
}

void HostRoom::setPaused(bool paused) {
    // Asking for the state already in force does nothing, so nobody is told twice.
    if (paused == paused_) return;
    paused_ = paused;
    if (paused && clockRunning_) pausedLeftMs_ = clockLeftMs();
    if (!paused && clockRunning_)
        deadline_ = Clock::now() + std::chrono::milliseconds(pausedLeftMs_);
    for (auto& m : members_) deliver(*m, roomPausedLine(m->form, paused));
    out_ << roomPausedLine(RoomForm::Text, paused);
    out_.flush();
    // The members have just had the pause line, so a pause goes on only to clockChanged(); on a
    // resume sayTimer() gives the members the time as well.
    if (paused)
        tellClock();
    else
        sayTimer();
}

// Gives the turn its full length. pausedLeftMs_ gets it too, because a turn that begins during a
// pause is counted from there: with 60 seconds it holds 60000, and the resume sets deadline_ that
// far ahead. The -1 matches no figure of a clock, so none counts as said already.
void HostRoom::startClock() {
    clockRunning_ = timerSeconds_ > 0;
    const auto length = std::chrono::seconds(timerSeconds_);
    deadline_ = Clock::now() + length;
    pausedLeftMs_ = static_cast<int>(timerSeconds_) * 1000;
    lastTimerShown_ = -1;
}

// -1 means that no clock runs and 0 that the time is up; turnAsked() relies on the difference. A
// deadline already past gives 0, not a negative figure.
int HostRoom::clockLeftMs() const {
    if (!clockRunning_) return -1;
    if (paused_) return pausedLeftMs_;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

// Hands the clock to clockChanged(), through which a derived room can pass it on. Outside a turn,
// or before the desk has shown it, the pick and team are left as RoomClock starts them.
void HostRoom::tellClock() {
    RoomClock clock;
    if (turn_ != nullptr && shown_) {
        clock.pick = shown_->pick;
        clock.team = shown_->team;
        clock.teamName = shown_->teamName;
        clock.leftMs = clockLeftMs();
    }
    clock.paused = paused_;
    clockChanged(clock);
}

// clockChanged() is reached in each case, so it also hears of a clock that was turned off; the
// members hear only of one that runs.
void HostRoom::sayTimer() {
    tellClock();
    if (!clockRunning_ || !shown_) return;
    // Rounded up, so 9001 to 10000 ms all show as 10, and 0 is shown only when the time is up.
    const int seconds = (clockLeftMs() + 999) / 1000;
    lastTimerShown_ = seconds;
    for (auto& m : members_)
        if (m->joined) deliver(*m, roomTimerLine(m->form, shown_->team, shown_->teamName, seconds));
}

// Comes from the desk by way of Voice. The clock starts here, when the turn is shown, and would
// start afresh if the desk showed it again. shown_ is a copy, kept for tellClock() and for members
// who join in mid-turn. The turn goes to those who may play it, the time to everyone.
void HostRoom::shownTurn(const PlayTurn& turn) {
    shown_ = turn;
    startClock();
    out_ << cp437ToUtf8(turn.teamName) << " to pick: round " << turn.round << ", pick " << turn.pick
         << ".\n";
    out_.flush();
    for (auto& m : members_) {
        if (!mayAct(*m, turn.team)) continue;
        tell(*m, [&](PlayProtocol& p) { p.turn(turn); });
    }
    sayTimer();
}

// The desk's wait for a request. Each pass looks at the commissioner's flags, then at the queued
// requests in the order they came, then at the clock, and only then waits; a request already
// queued is thus taken even if the time has just run out. A request that cannot be used is
// answered here, and the wait goes on.
PlayRequest HostRoom::next(const PlayTurn& turn) {
    using Kind = PlayRequest::Kind;
    // The prompt, to the connections in plain lines that play the turn.
    for (auto& m : members_)
        if (m->form == RoomForm::Text && mayAct(*m, turn.team))
            deliver(*m, playPromptOf(turn) + "\n");
    while (true) {
        // Forgets the last asker, so that what the desk says to the commissioner's flags below
        // goes to standard output.
        replyTo_ = 0;
        if (quitAsked_) {
            PlayRequest quit;
            quit.kind = Kind::Quit;
            return quit;
        }
        // If both were asked for, undo is made and the redo is forgotten, as both flags are
        // cleared.
        if (undoAsked_ || redoAsked_) {
            PlayRequest take;
            take.kind = undoAsked_ ? Kind::Undo : Kind::Redo;
            undoAsked_ = redoAsked_ = false;
            return take;
        }
        while (!pending_.empty()) {
            // Copied, because pop_front() destroys the entry. A request whose sender has left
            // since is dropped.
            const Pending p = pending_.front();
            pending_.pop_front();
            Member* m = member(p.member);
            if (m == nullptr) continue;
            --m->waiting;
            // Settled before the test of whose turn it is, because a coach who takes back his pick
            // may no longer be on the clock.
            if (p.request.kind == Kind::Undo || p.request.kind == Kind::Redo) {
                bool may = m->role == Role::Commissioner;
                if (!may && p.request.kind == Kind::Undo) {
                    // A coach takes back his own pick while it is the last made.
                    const auto& given = session_->answers();
                    // An answer given with 14 picks made led to the 15th. It is the last one while
                    // picksMade() is 15; once a 16th is made, the coach is refused and only the
                    // commissioner can undo.
                    may = !given.empty() &&
                          std::find(m->teams.begin(), m->teams.end(), given.back().team) !=
                              m->teams.end() &&
                          given.back().picksBefore + 1 == session_->run().picksMade();
                }
                if (!may) {
                    deliver(*m, roomRefusedLine(m->form,
                                                p.request.kind == Kind::Redo
                                                    ? "Only the commissioner redoes."
                                                    : "Only the commissioner undoes; a coach takes "
                                                      "back his own pick while it is the last one "
                                                      "made."));
                    continue;
                }
                replyTo_ = m->id;
                return p.request;
            }
            if (!mayAct(*m, turn.team)) {
                deliver(*m,
                        roomRefusedLine(m->form, "Not your turn: " + cp437ToUtf8(turn.teamName) +
                                                     " is on the clock."));
                continue;
            }
            if (paused_ && makesAPick(p.request.kind)) {
                deliver(*m, roomRefusedLine(m->form, "The draft is paused."));
                continue;
            }
            replyTo_ = m->id;
            return p.request;
        }
        // With no clock, or in a pause, -1 makes pump() wait for input alone.
        int wait = -1;
        if (clockRunning_ && !paused_) {
            const int left = clockLeftMs();
            // There is no request to return, so this passes up through the desk to choosePick(),
            // which answers with the clock's pick.
            if (left <= 0) throw TimerRanOut{};
            // Said at ten seconds and at each of the last five.
            const int seconds = (left + 999) / 1000;
            if (seconds != lastTimerShown_ && (seconds == 10 || seconds <= 5)) sayTimer();
            // Wakes when the second shown changes. With 10400 ms left it waits 400, says ten
            // seconds, and then wakes about once a second. A message arriving in between causes no
            // second notice, because lastTimerShown_ holds the figure last said.
            wait = std::min(left, left % 1000 == 0 ? 1000 : left % 1000);
        }
        // When wait_ is set, pump() is not called from here, so serving the connections in the
        // meantime is up to wait_.
        if (wait_)
            wait_(turn, wait);
        else
            pump(wait);
    }
}

// Plays one human turn. turn_ marks it for the whole call, and shown_ is cleared so that the
// previous turn is not taken for this one before the desk shows it. The answer comes back as the
// desk's result, as TimerRanOut from next(), or inside an AnsweredHere.
PickAnswer HostRoom::choosePick(const HumanTurn& turn) {
    recordSeats();
    turn_ = &turn;
    shown_.reset();
    // Runs on each way out, exceptions included. turn_ is cleared before tellClock(), so the clock
    // then told has no pick and no team.
    struct Close {
        HostRoom& room;
        ~Close() {
            room.turn_ = nullptr;
            room.clockRunning_ = false;
            room.replyTo_ = 0;
            room.tellClock();
        }
    } close{*this};
    try {
        return desk_.choosePick(turn);
    } catch (const TimerRanOut&) {
        out_ << "Time is up for " << cp437ToUtf8(turn.teamName) << ": the clock picks.\n";
        out_.flush();
        return PickAnswer::timerPick();
    } catch (const AnsweredHere& here) {
        // What the connections asked of this turn is answered.
        pending_.clear();
        // The counts go back with the queue; left standing, they would hold members to
        // kMaxWaitingRequests for requests that no longer exist.
        for (auto& m : members_) m->waiting = 0;
        const DraftRun& run = session_->run();
        // The desk did not give this answer, so the take-back is announced here, before the answer
        // is returned. picksBefore serves as the index of the pick: an answer given with 14 picks
        // made is picks()[14].
        if (here.answer.undo()) {
            const auto& given = session_->answers();
            if (!given.empty()) {
                const auto at = static_cast<std::size_t>(given.back().picksBefore);
                if (at < run.picks().size()) voice_->undone(run.picks()[at]);
            }
        } else if (here.answer.redo()) {
            const auto& undone = session_->takenBack();
            if (!undone.empty()) {
                // An answer with player 0 names nobody, so the player recommended for this turn is
                // announced instead.
                const int player =
                    undone.back().player != 0 ? undone.back().player : turn.recommendedPlayer;
                voice_->redone(playPlayer(run, turn.evalTeam, player));
            }
        }
        return here.answer;
    }
}

// If chatText() leaves nothing, nothing is sent. The sender gets his own line back along with the
// others.
void HostRoom::chat(const std::string& from, const std::string& typed) {
    const std::string text = chatText(typed);
    if (text.empty()) return;
    for (auto& m : members_) deliver(*m, roomChatLine(m->form, from, text));
    out_ << roomChatLine(RoomForm::Text, from, text);
    out_.flush();
    chatSaid(from, text);
}

void HostRoom::commissionerSays(const std::string& typed) { chat(userNameOf(::geteuid()), typed); }

// Tells, without waiting or changing anything, whether next() has something to look at: a queued
// request, a command's flag or a clock that has run out.
bool HostRoom::turnAsked() const {
    if (turn_ == nullptr) return false;
    if (!pending_.empty() || undoAsked_ || redoAsked_ || quitAsked_) return true;
    return clockRunning_ && !paused_ && clockLeftMs() == 0;
}

// Whether someone is connected for this very team. A commissioner who named no team does not
// count, though mayAct() would let him play it.
bool HostRoom::seatPlayed(int team) const {
    for (const auto& m : members_) {
        if (!m->joined || m->gone || m->closing) continue;
        const bool names = std::find(m->teams.begin(), m->teams.end(), team) != m->teams.end();
        if (names && (m->role == Role::Coach || m->role == Role::Commissioner)) return true;
    }
    return false;
}

std::string HostRoom::seatUser(int team) const {
    const auto seat = seats_.find(team);
    return seat == seats_.end() ? std::string() : userNameOf(seat->second);
}

void HostRoom::pickMade(const DraftPick& pick) {
    recordSeats();
    plain_.picked(pick);
    out_.flush();
    tellAll([&](PlayProtocol& p) { p.picked(pick); });
    // The pick just made may be one that an open offer names.
    withdrawStaleOffers();
    // Looks at the connections without waiting, so chat, trades and new members get through even
    // in a run of picks with no human turn.
    pump(0);
    // A pause holds the draft between picks as well. pump(-1) sleeps until something comes in,
    // such as the resume; hold_, when set, does the waiting instead and ends it by returning
    // false. A quit ends the hold too, because it is taken only at the next seated turn.
    while (paused_ && !quitAsked_) {
        if (!hold_)
            pump(-1);
        else if (!hold_())
            break;
    }
}

// Says goodbye and closes the room. The status sent is 0 for a completed draft and 3 for one that
// was quit, as the host itself exits.
void HostRoom::finished(const PlayEnd& end) {
    for (auto& m : members_) {
        tell(*m, [&](PlayProtocol& p) { p.ended(end); });
        deliver(*m, roomControlLine({"end", "", end.completed ? 0 : 3}));
    }
    // The two seconds are shared by all members: if the first takes 1500 ms, 500 are left for the
    // rest, and after that each gets 0.
    const auto until = Clock::now() + std::chrono::seconds(2);
    for (auto& m : members_) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (!m->gone) m->link.drain(static_cast<int>(std::max<long long>(left, 0)));
    }
    members_.clear();
    listener_.close();
}

// Returns why two picks cannot be swapped, or empty text when they can, and changes nothing. It is
// asked before a trade is made or offered, and again for open offers as the draft moves on.
std::string HostRoom::swapRefusal(const RoomPickRef& first, const RoomPickRef& second) const {
    const DraftRun& run = session_->run();
    const PickTable& table = run.pickTable();
    // Picks with an index below this are closed. With 10 picks made and a turn on it is 11, so
    // index 10, the pick on the clock, is refused and 11 is the first that can be traded; between
    // turns it is 10.
    const int current = run.picksMade() + (turn_ != nullptr || turnOnScreen_ ? 1 : 0);
    for (const RoomPickRef* ref : {&first, &second}) {
        const std::string name = std::to_string(ref->round) + ":" + std::to_string(ref->team);
        if (ref->round > PickTable::kRounds || ref->team > run.teamCount())
            return "No pick " + name + " in this draft.";
        const int at = table.pickIndexOf({ref->round, ref->team});
        if (at < 0)
            return "Team " + std::to_string(ref->team) + " holds no pick in round " +
                   std::to_string(ref->round) + ".";
        if (at < current) return "Pick " + name + " is made or on the clock: it cannot be traded.";
        if (table.picks()[static_cast<std::size_t>(at)].keeper != 0)
            return "Pick " + name + " is a keeper's: it cannot be traded.";
    }
    if (first.team == second.team) return "A trade is between two teams.";
    try {
        // The swap is tried on a copy of the settings. PickTable::make() throws when it does not
        // fit with the rest of them, and its words become the reason given.
        DraftSettings tried = run.settings();
        tried.swaps.push_back({{first.round, first.team}, {second.round, second.team}});
        PickTable::make(tried);
    } catch (const PickTableError& error) {
        return error.what();
    }
    return "";
}

// The member gives r.give and asks for r.get. He must be allowed to act for the giving team, and
// both teams must be seated and differ. No pick moves until answerTrade() accepts.
void HostRoom::offerTrade(Member& m, const RoomRequest& r) {
    if (m.role == Role::Spectator) {
        deliver(m, roomRefusedLine(m.form, "A spectator makes no trades."));
        return;
    }
    const bool forGive = mayAct(m, r.give.team) && seats_.count(r.give.team) != 0;
    if (!forGive ||
        (m.role == Role::Commissioner && m.teams.empty() && seats_.count(r.give.team) == 0)) {
        deliver(m, roomRefusedLine(m.form, "You offer only your own team's picks."));
        return;
    }
    if (seats_.count(r.get.team) == 0 || r.get.team == r.give.team) {
        deliver(m, roomRefusedLine(m.form, "A trade is offered to another seated team."));
        return;
    }
    const std::string why = swapRefusal(r.give, r.get);
    if (!why.empty()) {
        deliver(m, roomRefusedLine(m.form, why));
        return;
    }
    const DraftRun& run = session_->run();
    RoomTradeOffer offer{
        nextOffer_++, r.give.team, run.teamName(r.give.team), r.get.team, run.teamName(r.get.team),
        r.give,       r.get};
    offers_[offer.id] = offer;
    // Goes to the sender and to those who may act for either team; the others hear of it only when
    // it is settled.
    for (auto& other : members_)
        if (other.get() == &m || mayAct(*other, offer.toTeam) || mayAct(*other, offer.fromTeam))
            deliver(*other, roomTradeOfferLine(other->form, offer));
    out_ << roomTradeOfferLine(RoomForm::Text, offer);
    out_.flush();
    tradesChanged();
}

void HostRoom::answerTrade(Member& m, const RoomRequest& r) {
    const auto found = offers_.find(r.id);
    if (found == offers_.end()) {
        deliver(m, roomRefusedLine(m.form, "No trade offer " + std::to_string(r.id) + " is open."));
        return;
    }
    // A copy, because the entry is erased below while the offer is still needed for the trade and
    // its notices.
    const RoomTradeOffer offer = found->second;
    if (!mayAct(m, offer.toTeam) || m.role == Role::Spectator) {
        deliver(m, roomRefusedLine(m.form, "Trade offer " + std::to_string(r.id) + " is for " +
                                               cp437ToUtf8(offer.toName) + " to answer."));
        return;
    }
    offers_.erase(found);
    std::string status = "declined";
    if (r.kind == RoomRequest::Kind::Accept) {
        // Tested again, since picks may have been made after the offer. If it no longer holds it
        // ends as withdrawn, and the one who accepted is told why.
        const std::string why = swapRefusal(offer.give, offer.get);
        if (!why.empty()) {
            status = "withdrawn";
            deliver(m, roomRefusedLine(m.form, why));
        } else {
            session_->trade(
                {{offer.give.round, offer.give.team}, {offer.get.round, offer.get.team}});
            status = "accepted";
        }
    }
    for (auto& other : members_) deliver(*other, roomTradeLine(other->form, offer, status));
    out_ << roomTradeLine(RoomForm::Text, offer, status);
    out_.flush();
    if (status == "accepted") withdrawStaleOffers();
    tradesChanged();
}

// Drops the open offers whose picks can no longer be swapped. Called after each pick and each
// trade made, as either can make an offer void.
void HostRoom::withdrawStaleOffers() {
    for (auto it = offers_.begin(); it != offers_.end();) {
        if (swapRefusal(it->second.give, it->second.get).empty()) {
            ++it;
            continue;
        }
        // Copied before the erase, since the notices are written from it afterwards; erase() also
        // gives the iterator to go on with.
        const RoomTradeOffer offer = it->second;
        it = offers_.erase(it);
        for (auto& m : members_) deliver(*m, roomTradeLine(m->form, offer, "withdrawn"));
        out_ << roomTradeLine(RoomForm::Text, offer, "withdrawn");
        out_.flush();
        tradesChanged();
    }
}

}  // namespace zandrel
