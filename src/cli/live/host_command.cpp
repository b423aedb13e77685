/*
 * Starts a hosted draft from its command line, with a web board beside it when --web asks for one.
 * runHostCommand sorts the words into the room's own options and the draft's, counts seated teams
 * as human ones, and hands a HostWithBoard to runLineDraft. Once the room's serve() has run, the
 * board is started on a second thread, and the room's thread waits until that board answers or has
 * ended. From then on the two threads share the BoardClock, the stop flag and the journal on disk.
 * The board is stopped and joined when the room is destroyed.
 */
#include "cli/live/host_command.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <thread>

#include "cli/base/command_args.h"
#include "cli/base/draft_options.h"
#include "cli/live/board_clock.h"
#include "cli/live/board_command.h"
#include "cli/live/host_room.h"
#include "cli/play/line_draft.h"
#include "cli/play/play_command.h"
#include "net/web_board_server.h"
#include "protocol/play_text.h"
#include "text/cp437.h"
#include "users/user_lookup.h"

namespace zandrel {

namespace {

constexpr char kUsage[] =
    "Usage: zandrel host LEAGUE.LGE --seat T=USER [--seat ...] [options]\n"
    "Runs the draft at once, as zandrel play does, each seated team played by its\n"
    "user from a terminal of their own with zandrel join LEAGUE.LGE (on this\n"
    "machine or over ssh). One line per pick on standard output; the\n"
    "commissioner's commands on standard input: pause, resume, undo, redo,\n"
    "timer SECONDS, say TEXT, seats, swap R1:T1=R2:T2, quit (its end ends\n"
    "nothing). Exit status 0: the draft completed; 3: it was quit and is resumed\n"
    "by running the same command again; 1: bad data or a failed write; 2: bad usage.\n"
    "\n"
    "Options:\n"
    "  --seat T=USER           team T is played by USER, a login name or a uid\n"
    "                          (repeatable)\n"
    "  --timer SECONDS         the pick clock of each seated turn (default: none)\n"
    "  --spectators all|none|USER,...\n"
    "                          who may watch besides the seats and the commissioner\n"
    "  --web [ADDR:]PORT       also serve the draft's board as a web page, as\n"
    "                          zandrel board does (127.0.0.1 unless ADDR is named)\n"
    "  --human T               team T is human-owned without a seat (the\n"
    "                          commissioner plays it)\n"
    "  --order  --type  --snake  --table  --swap  --keep  --profile\n"
    "  --default-profile  --weighting  --variance  --seed  --output  --csv  --json\n"
    "                          as for zandrel play\n";

// Takes digits alone, six at most, so the largest value is 999999 and std::stoi can neither throw
// nor overflow. A sign, a blank or an empty text is refused, and value then keeps what it held.
bool wholeNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoi(text);
    return true;
}

// The web board of the hosted draft, served from a thread of its own as
// zandrel board serves it: it reads the journal the host writes and never
// touches the draft. Its words go to streams of its own (an ostream is not
// shared between threads); the address is told from the host's thread once
// the server answers, and anything the board had to say when the host ends.
class WebBoardBeside {
  public:
    // Does nothing when start() was not called or has already joined a board that failed.
    // Otherwise runBoard's loop sees the flag within about 100 ms, and err_ is read only after the
    // join, since until then the board's thread may still write to it. The stream given to start()
    // must still be alive here.
    ~WebBoardBeside() {
        if (!thread_.joinable()) return;
        stop_ = true;
        thread_.join();
        const std::string said = err_.str();
        if (!said.empty() && errTo_ != nullptr) *errTo_ << said;
    }

    // Blocks until the board answers or has given up, so the caller learns at once of a port that
    // cannot be had. Returns kExitOk only when the board is serving. The thread uses clock by
    // reference for as long as it runs, so clock must outlive it; league and web are copied.
    int start(const std::string& league, const std::string& web, BoardClock& clock,
              std::ostream& out, std::ostream& err) {
        // A browser gone mid-write must not end the host.
        ::signal(SIGPIPE, SIG_IGN);
        errTo_ = &err;
        thread_ = std::thread([this, league, web, &clock] {
            const int status = runBoard(
                {league, "--web", web}, out_, err_, stop_,
                [this](int) {
                    // The flags are set under the mutex the waiting thread tests them under, so a
                    // notice between its test and its sleep is not lost.
                    std::lock_guard<std::mutex> hold(mutex_);
                    ready_ = true;
                    changed_.notify_all();
                },
                &clock);
            std::lock_guard<std::mutex> hold(mutex_);
            // Set however runBoard returns: without it, a board that fails before it is ready
            // would leave start() waiting for ever.
            ended_ = true;
            status_ = status;
            changed_.notify_all();
        });
        std::unique_lock<std::mutex> hold(mutex_);
        changed_.wait(hold, [this] { return ready_ || ended_; });
        // A board that ended without answering is a failure even when its status is kExitOk, hence
        // the kExitBadData put in its place.
        if (!ready_) {
            hold.unlock();
            thread_.join();
            err << err_.str();
            err_.str("");
            return status_ == kExitOk ? kExitBadData : status_;
        }
        // The board's first line, "Draft board of L: open URL", is written
        // before it is ready.
        out << out_.str();
        out.flush();
        return kExitOk;
    }

  private:
    std::thread thread_;
    std::atomic<bool> stop_{false};
    // Guards ready_, ended_ and status_, not the two streams below.
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ready_ = false;
    bool ended_ = false;
    int status_ = kExitOk;
    // Both streams are written by the board's thread. start() may read out_ once ready_ is set,
    // because runBoard writes nothing more to it after that; err_ can still grow, so it is read
    // only after a join.
    std::ostringstream out_;
    std::ostringstream err_;
    std::ostream* errTo_ = nullptr;
};

// The room, and once its draft is under way (the league it drafts is known,
// its copy made where --output asks for one) the board of that draft.
class HostWithBoard : public HostRoom {
  public:
    HostWithBoard(HostOptions options, std::ostream& out, std::ostream& err, std::string web)
        : HostRoom(std::move(options), out, err), out_(out), err_(err), web_(std::move(web)) {}

    // The board is given the path of the league the session drafts, so that it and the room look
    // at one journal. Should serve() be called again, served_ keeps the board to the first call;
    // it is set before start(), so a failed start is not tried again.
    void serve(DraftSession& session, const DraftJournal* resumed) override {
        HostRoom::serve(session, resumed);
        if (web_.empty() || served_) return;
        served_ = true;
        // The draft goes on without its board: drafting is the job.
        if (board_.start(session.run().leaguePath(), web_, clock_, out_, err_) != kExitOk)
            err_ << "zandrel host: the draft goes on without its web board\n";
    }

  protected:
    // The journal holds no clock: the board hears it from the room.
    void clockChanged(const RoomClock& clock) override { clock_.tell(clock); }

  private:
    std::ostream& out_;
    std::ostream& err_;
    std::string web_;
    bool served_ = false;
    BoardClock clock_;
    // Last member: stopped before the room goes (and its clock).
    WebBoardBeside board_;
};

}  // namespace

// The options are checked before the room is built, so a usage error leaves no draft begun.
// usage() prints the reason with the usage text and hands back kExitUsage, so a check can return
// it directly.
int runHostCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (wantsHelp(args)) {
        out << kUsage;
        return kExitOk;
    }
    HostOptions host;
    std::string web;
    std::vector<std::string> rest;
    auto usage = [&](const std::string& why) {
        err << "zandrel host: " << printableText(why) << "\n" << kUsage;
        return kExitUsage;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string word = args[i];
        std::string value;
        bool inlineValue = false;
        const auto equals = word.find('=');
        // Only the four options read here are cut at their first '='; an inline value of another
        // option stays whole for parseDraftOptions. --seat=3=USER leaves the value 3=USER, which
        // the seat branch cuts again into team 3 and the name.
        if (word.rfind("--", 0) == 0 && equals != std::string::npos &&
            (word.rfind("--seat=", 0) == 0 || word.rfind("--timer=", 0) == 0 ||
             word.rfind("--spectators=", 0) == 0 || word.rfind("--web=", 0) == 0)) {
            value = word.substr(equals + 1);
            word = word.substr(0, equals);
            inlineValue = true;
        }
        const bool ours =
            word == "--seat" || word == "--timer" || word == "--spectators" || word == "--web";
        if (word == "--protocol" || word == "--quiet")
            return usage(word + " is an option of zandrel play and zandrel join");
        // The value of a draft option, when it is a word of its own, comes through here on the
        // next pass, so rest keeps options and values in the order typed.
        if (!ours) {
            rest.push_back(args[i]);
            continue;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) return usage(word + " wants a value");
            value = args[++i];
        }
        if (word == "--seat") {
            const auto at = value.find('=');
            int team = 0;
            if (at == std::string::npos || !wholeNumber(value.substr(0, at), team) || team < 1)
                return usage("--seat wants T=USER: " + value);
            // The uid is kept, not the name, because the room compares it with the user at the
            // other end of a connection. One user may hold several teams, but a team has one seat.
            const auto uid = userNamed(value.substr(at + 1));
            if (!uid) return usage("--seat names no user of this machine: " + value);
            if (host.seats.count(team) != 0) return usage("two seats for team " + value);
            host.seats[team] = *uid;
        } else if (word == "--web") {
            web = value;
        } else if (word == "--timer") {
            // Zero is accepted and means no clock, since the room runs one only for a figure above
            // zero.
            if (!wholeNumber(value, host.timer))
                return usage("--timer wants whole seconds: " + value);
        } else {
            // A later --spectators replaces an earlier one whole.
            host.spectators.clear();
            host.spectatorsAll = value == "all";
            if (value != "all" && value != "none") {
                std::size_t at = 0;
                // For 1001,1002 the first pass finds the comma at 4 and moves on to 5; the second
                // finds none and takes the rest. The bound is <= so that a trailing comma hands an
                // empty name to userNamed instead of being passed over.
                while (at <= value.size()) {
                    const auto comma = value.find(',', at);
                    const std::string name =
                        value.substr(at, comma == std::string::npos ? comma : comma - at);
                    const auto uid = userNamed(name);
                    if (!uid) return usage("--spectators names no user of this machine: " + name);
                    host.spectators.push_back(*uid);
                    if (comma == std::string::npos) break;
                    at = comma + 1;
                }
            }
        }
    }
    DraftOptions options;
    try {
        // Parsed twice: first to learn which teams --human already names, then to run the same
        // checks over the seated ones. With --human 2 and seats for 2 and 5, only --human 5 is
        // added.
        options = parseDraftOptions(rest, DraftCommandKind::Play);
        // A seated team is human-owned: checked as --human is.
        std::vector<std::string> checked = rest;
        for (const auto& seat : host.seats) {
            if (std::find(options.humans.begin(), options.humans.end(), seat.first) !=
                options.humans.end())
                continue;
            checked.push_back("--human");
            checked.push_back(std::to_string(seat.first));
        }
        options = parseDraftOptions(checked, DraftCommandKind::Play);
    } catch (const UsageError& error) {
        return usage(error.what());
    }
    host.league = options.league;
    host.stdinFd = STDIN_FILENO;
    // The room reads the commissioner's input itself through stdinFd, so the PlayText here is
    // given an empty stream.
    std::istringstream noInput;
    PlayText plain(noInput, out, true);
    if (!web.empty()) {
        // runBoard parses the address again, but by then the draft is under way; tried here, a
        // mistyped one is a usage error before anything has begun.
        try {
            parseWebAddress(web);
        } catch (const std::invalid_argument& bad) {
            return usage("--web " + web + ": " + bad.what());
        }
    }
    HostWithBoard room(host, out, err, web);
    try {
        return runLineDraft("host", options, plain, room, err, systemFileOps());
    } catch (const RoomError& error) {
        err << "zandrel host: " << printableText(error.what()) << "\n";
        return kExitBadData;
    }
}

}  // namespace zandrel
