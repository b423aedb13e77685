#include "app/windowed_join.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/journal/draft_journal.h"
#include "engine/journal/journal_pick_answer.h"
#include "engine/room/pick_queue.h"
#include "engine/run/draft_run.h"
#include "files/binary_file.h"
#include "files/fingerprint.h"
#include "league/league_siblings.h"
#include "net/room_client.h"
#include "net/room_socket.h"
#include "protocol/play_text.h"
#include "text/cp437.h"
#include "ui/dialogs/msg_box.h"
#include "ui/dialogs/standard_dialogs.h"
#include "ui/forms/app.h"
#include "ui/forms/form.h"
#include "ui/terminal/system_clock.h"
#include "ui/terminal/terminal_backend.h"
#include "windows/app_state.h"
#include "windows/board/board_window.h"
#include "windows/chat/chat_window.h"
#include "windows/draft/draft_layout.h"
#include "windows/draft/draft_screen_observer.h"
#include "windows/draft/draft_windows.h"
#include "windows/draft/wait_window_progress.h"
#include "windows/eval/eval_windows.h"
#include "windows/picktable/picktable_window.h"
#include "windows/trade/trade_window.h"

namespace zandrel {

namespace {

using Json = nlohmann::json;

constexpr int kExitOk = 0, kExitBadData = 1, kExitUsage = 2, kExitGone = 3;

// The journal's answers are the room's truth; the host writes each one
// before the pick it makes is told, so a line from the host is the moment to
// read it again. It is read through a descriptor held open: once the host
// completes the draft and removes it, its last answers can still be read.
class HeldJournal {
  public:
    explicit HeldJournal(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)) {
        if (fd_ < 0)
            throw std::runtime_error(
                (errno == ENOENT ? "No draft under way : "
                                 : "The draft's journal cannot be read : ") +
                path +
                " (the windowed join reads the league's files; zandrel join --protocol text "
                "does not)");
    }
    ~HeldJournal() { ::close(fd_); }
    HeldJournal(const HeldJournal&) = delete;
    HeldJournal& operator=(const HeldJournal&) = delete;
    DraftJournal read() const {
        std::string text;
        char buffer[65536];
        off_t offset = 0;
        while (true) {
            const ssize_t n = ::pread(fd_, buffer, sizeof buffer, offset);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw std::runtime_error("The journal cannot be read");
            if (n == 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
            offset += n;
            if (text.size() > kMostJournalBytes)
                throw std::runtime_error("The journal is too large");
        }
        return parseJournal(text);
    }

  private:
    // Far more than the journal of any draft.
    static constexpr std::size_t kMostJournalBytes = std::size_t(16) << 20;
    int fd_;
};

// What the host told this connection once, kept while the draft is made
// again (a trade): the turns it gave it, the seats it plays and the lines
// said in the room (as told, with the picks made when each was heard).
struct RoomTold {
    struct Said {
        std::string from, text;
        int afterPicks = 0;
    };
    std::set<std::pair<int, int>> mine;  // (team, round)
    std::set<int> seats;
    std::vector<Said> said;
};

// The draft's human turns as this program plays them: an answer the host's
// journal holds is taken as it is; the coach's own turn (the host says so)
// opens the Player Evaluation screen and sends what he chooses; any other
// turn waits for the host.
//
// The coach's queue is the host's: the screen's marks and its Auto-Pick
// switches are sent as the protocol's queue and auto requests and the
// host's answer waited for; what the screen shows is the queue the host's
// journal keeps, read again with every look (so a program joining again
// finds it as it was). The host applies the switches at the seat's turns,
// whether this program is there or not.
class RoomPicks : public PickSource, public TradeDesk, public ChatDesk, public QueueEditor {
  public:
    RoomPicks(App& app, RoomClient& client, const HeldJournal& journal, PickSource& screen,
              DraftScreenObserver& observer, RoomTold& told)
        : told_(told),
          app_(app),
          client_(client),
          journal_(journal),
          screen_(screen),
          observer_(observer) {}

    bool gone() const { return gone_; }
    // A trade accepted since this draft was made: the pick table is another,
    // the draft is made again with it.
    bool remade() const { return remade_; }
    bool left() const { return left_; }
    // The trades of the journal the draft was made with.
    void madeWith(const DraftJournal& journal) {
        trades_ = static_cast<int>(journal.trades().size());
    }
    void fromTheTop() {
        next_ = 0;
        used_.clear();
        diverged_ = false;
    }

    // Reads the journal; false when it could not be read now (a line being
    // written): the next look tells.
    bool look() {
        try {
            const DraftJournal journal = journal_.read();
            given_ = journal.answers().given;
            queue_ = journal.queues();
            const std::size_t trades = journal.trades().size();
            if (static_cast<int>(trades) != trades_ && !remade_) {
                remade_ = true;
                app_.quit();
            }
        } catch (const std::exception&) {
            return false;
        }
        // An answer this draft used taken back (an undo in the room): the
        // draft is made again from the journal's answers.
        auto same = [](const JournalAnswer& a, const JournalAnswer& b) {
            return a.round == b.round && a.team == b.team && a.player == b.player &&
                   a.queuePlace == b.queuePlace && a.queueCount == b.queueCount;
        };
        for (std::size_t i = 0; i < used_.size() && !diverged_; ++i)
            diverged_ = i >= given_.size() || !same(used_[i], given_[i]);
        return true;
    }

    // What the host sent since the last look; called by the event loop.
    void watch() {
        std::vector<std::string> lines;
        const bool open = client_.receive(lines, 0);
        for (const std::string& line : lines) hear(line);
        if (!lines.empty()) {
            look();
            // The turn on screen answered by the host (its clock ran out,
            // the commissioner acted for the seat): the screen closes.
            if (asking_ != nullptr && (next_ < given_.size() || diverged_) && app_.isLoaded("Eval"))
                app_.form("Eval").hide();
        }
        if (!open && !closed_) {
            closed_ = true;
            look();
            // A draft the host completed is played to its end here from its
            // journal's last answers; a host that went (killed, or quit)
            // ends this screen at once.
            if (!client_.ended() || client_.exitStatus() != 0) {
                gone_ = true;
                app_.quit();
            }
        }
    }

    PickAnswer choosePick(const HumanTurn& turn) override {
        while (true) {
            if (gone_ || left_ || remade_ || app_.quitting()) return PickAnswer::quitDraft();
            if (diverged_) return PickAnswer::undoPick();
            if (next_ < given_.size()) {
                const JournalAnswer& a = given_[next_];
                if (a.round != turn.round || a.team != turn.evalTeam)
                    throw std::runtime_error(
                        "The host's journal does not fit this draft: its answer of round " +
                        std::to_string(a.round) + " for team " + std::to_string(a.team) +
                        " comes where the draft asks team " + std::to_string(turn.evalTeam));
                used_.push_back(a);
                ++next_;
                asked_ = {0, 0};
                return journalPickAnswer(a, turn);
            }
            const std::pair<int, int> key{turn.evalTeam, turn.round};
            if (told_.mine.count(key) != 0 && asked_ != key) {
                ask(turn);
                continue;
            }
            if (closed_) {
                gone_ = true;
                app_.quit();
                continue;
            }
            app_.pumpOnce();
        }
    }

    // The Trade window's desk: the offers the host told of, and requests
    // sent to it; its answer (an offer made, or why not) waited for a moment.
    void setRun(const DraftRun& run, TradeWatch& watch) {
        run_ = &run;
        watch_ = &watch;
    }
    std::vector<TradeOfferShown> offers() override {
        std::vector<TradeOfferShown> shown;
        for (const auto& [id, offer] : offers_) shown.push_back(offer);
        return shown;
    }
    std::string offer(const PickRef& give, const PickRef& get) override {
        const Json request = {
            {"trade",
             {{"give", std::to_string(give.round) + ":" + std::to_string(give.team)},
              {"get", std::to_string(get.round) + ":" + std::to_string(get.team)}}}};
        return ask(request.dump());
    }
    std::string accept(int id) override { return ask(Json{{"accept", id}}.dump()); }
    std::string decline(int id) override { return ask(Json{{"decline", id}}.dump()); }

    // The Chat window's desk: the line goes to the host, which tells it to
    // every connection, this one's too (the feed shows it then).
    void setChat(ChatWatch& chat) {
        chat_ = &chat;
        for (const RoomTold::Said& s : told_.said) chat.heard(s.from, s.text, s.afterPicks);
    }
    std::string say(const std::string& text) override {
        if (closed_ || !client_.send(Json{{"say", cp437ToUtf8(text)}}.dump()))
            return "The Host Has Gone";
        return "";
    }

    // The screen's queue and its switches: the host's.
    const PickQueue& queue() const override { return queue_; }
    void toggle(int team, int player) override {
        const bool add = !queue_.isQueued(team, player);
        changeQueue(Json{{"queue", {{add ? "add" : "drop", player}}}});
    }
    void setAutoPick(int /*team*/, bool on) override { changeQueue(Json{{"auto_pick", on}}); }
    void setAutoDraft(int /*team*/, bool on) override { changeQueue(Json{{"auto_draft", on}}); }

  private:
    // Sends a change of the queue for the turn on the screen. The host
    // answers with the queue as it keeps it (or refuses: the turn was taken
    // meanwhile); either way the journal says what it is.
    void changeQueue(const Json& request) {
        if (closed_ || !client_.send(request.dump())) return;
        answered_ = false;
        queueing_ = true;
        const long long until = app_.clock().nowMs() + 3000;
        while (!answered_ && !closed_ && app_.clock().nowMs() < until) {
            pollfd p{client_.fd(), POLLIN, 0};
            ::poll(&p, 1, 50);
            watch();
        }
        queueing_ = false;
        look();
    }

    // Sends a trade request; "" once the host told of it, else its words.
    std::string ask(const std::string& line) {
        if (!client_.send(line)) return "The Host Has Gone";
        answered_ = false;
        refusal_.clear();
        trading_ = true;
        const long long until = app_.clock().nowMs() + 3000;
        while (!answered_ && !closed_ && app_.clock().nowMs() < until) {
            pollfd p{client_.fd(), POLLIN, 0};
            ::poll(&p, 1, 50);
            watch();
        }
        trading_ = false;
        if (closed_) return "The Host Has Gone";
        return refusal_;
    }

    std::string nameOf(int team) const {
        if (run_ == nullptr || team < 1 || team > run_->teamCount())
            return "Team " + std::to_string(team);
        return run_->teamName(team);
    }

    void hearTrade(const Json& event, const std::string& kind) {
        auto number = [&](const char* field) {
            return event.contains(field) && event[field].is_number_integer()
                       ? event[field].get<int>()
                       : 0;
        };
        auto pick = [&](const char* field) {
            PickRef ref;
            if (event.contains(field) && event[field].is_string())
                parseTradePick(event[field].get<std::string>(), ref);
            return ref;
        };
        const int id = number("id");
        if (kind == "trade_offer") {
            TradeOfferShown offer;
            offer.id = id;
            offer.fromTeam = number("from_team");
            offer.fromName = nameOf(offer.fromTeam);
            offer.toTeam = number("to_team");
            offer.toName = nameOf(offer.toTeam);
            offer.give = pick("give");
            offer.get = pick("get");
            offer.mayAnswer = told_.seats.count(offer.toTeam) != 0;
            offers_[id] = offer;
        } else {
            offers_.erase(id);
        }
        answered_ = true;
        if (watch_ != nullptr) watch_->offersChanged();
    }

    void hear(const std::string& line) {
        Json event;
        try {
            event = Json::parse(line);
        } catch (const nlohmann::json::exception&) {
            return;
        }
        if (!event.is_object() || !event.contains("event") || !event["event"].is_string()) return;
        const std::string kind = event["event"].get<std::string>();
        auto number = [&](const char* field) {
            return event.contains(field) && event[field].is_number_integer()
                       ? event[field].get<int>()
                       : 0;
        };
        if (kind == "trade_offer" || kind == "trade") {
            hearTrade(event, kind);
        } else if (kind == "chat" && event.contains("from") && event["from"].is_string() &&
                   event.contains("text") && event["text"].is_string()) {
            const int afterPicks = run_ != nullptr ? run_->picksMade() : 0;
            told_.said.push_back(
                {event["from"].get<std::string>(), event["text"].get<std::string>(), afterPicks});
            if (told_.said.size() > ChatWatch::kKept) told_.said.erase(told_.said.begin());
            if (chat_ != nullptr)
                chat_->heard(told_.said.back().from, told_.said.back().text, afterPicks);
        } else if (kind == "queue" && queueing_) {
            answered_ = true;
        } else if (kind == "welcome" && event.contains("teams") && event["teams"].is_array()) {
            for (const Json& team : event["teams"])
                if (team.is_number_integer()) told_.seats.insert(team.get<int>());
        } else if (kind == "turn") {
            told_.mine.insert({number("team"), number("round")});
            asked_ = {0, 0};
        } else if (kind == "timer" && asking_ != nullptr && number("team") == asking_->evalTeam) {
            clock_ = number("seconds");
            showCaption();
        } else if (kind == "error") {
            // The host refused what was sent: a queue's mark (the journal
            // shows the queue as it is); a trade's words for the Trade
            // window; a pick's answer, the screen opens again.
            if (queueing_) {
                answered_ = true;
            } else if (!trading_) {
                asked_ = {0, 0};
            } else if (event.contains("message") && event["message"].is_string()) {
                refusal_ = printableText(event["message"].get<std::string>());
                answered_ = true;
            }
        }
    }

    void showCaption() {
        if (asking_ == nullptr || !app_.isLoaded("Eval")) return;
        std::string caption = asking_->teamName + " | Round : " + std::to_string(asking_->round);
        if (clock_ >= 0) caption += " | Clock : " + std::to_string(clock_);
        app_.form("Eval").setCaption(caption);
    }

    void ask(const HumanTurn& turn) {
        asked_ = {turn.evalTeam, turn.round};
        HumanTurn shown = turn;
        shown.queue = this;
        asking_ = &shown;
        observer_.humanAsked();
        const PickAnswer answer = screen_.choosePick(shown);
        asking_ = nullptr;
        clock_ = -1;
        if (gone_ || app_.quitting()) return;
        // Answered by the host meanwhile: nothing to send.
        look();
        if (next_ < given_.size() || diverged_) return;
        Json request;
        if (answer.quit()) {
            client_.send("{\"quit\":true}");
            left_ = true;
            app_.quit();
            return;
        }
        if (answer.undo()) {
            request = {{"undo", true}};
        } else if (answer.redo()) {
            request = {{"redo", true}};
        } else if (answer.chosenPlayer() != 0) {
            request = {{"take", answer.chosenPlayer()}};
        } else {
            request = {{"follow", true}};
        }
        if (!client_.send(request.dump())) {
            gone_ = true;
            app_.quit();
        }
    }

    RoomTold& told_;
    App& app_;
    RoomClient& client_;
    const HeldJournal& journal_;
    PickSource& screen_;
    DraftScreenObserver& observer_;
    std::vector<JournalAnswer> given_;
    std::vector<JournalAnswer> used_;  // given to this pass of the draft
    bool diverged_ = false;
    std::size_t next_ = 0;
    std::pair<int, int> asked_{0, 0};  // the turn whose answer was sent
    const HumanTurn* asking_ = nullptr;
    int clock_ = -1;
    const DraftRun* run_ = nullptr;
    TradeWatch* watch_ = nullptr;
    std::map<int, TradeOfferShown> offers_;
    bool answered_ = false;
    bool trading_ = false;
    bool queueing_ = false;
    PickQueue queue_;  // the host's, as its journal keeps it
    ChatWatch* chat_ = nullptr;
    std::string refusal_;
    int trades_ = -1;  // in the journal this draft was made with
    bool remade_ = false;
    bool closed_ = false;  // the host's connection
    bool gone_ = false;
    bool left_ = false;
};

bool teamNumber(const std::string& text, int& team) {
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    team = std::stoi(text);
    return team >= 1;
}

// The league before the draft: the league itself while the draft runs, its
// backup once the draft's end rewrote it.
std::string leagueBefore(const std::string& path, const DraftJournal& journal) {
    std::string before = readWholeFile(path);
    if (fingerprintOf(before) == journal.leagueFingerprint) return before;
    const std::string backup = backupPathFor(path);
    if (fileExists(backup)) {
        before = readWholeFile(backup);
        if (fingerprintOf(before) == journal.leagueFingerprint) return before;
    }
    throw std::runtime_error("The league before this draft is no longer there");
}

}  // namespace

std::optional<WindowedJoinArgs> windowedJoinArgs(const std::vector<std::string>& words) {
    WindowedJoinArgs args;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "--team" && i + 1 < words.size() && teamNumber(words[i + 1], args.team)) {
            ++i;
        } else if (!words[i].empty() && words[i][0] != '-' && args.league.empty()) {
            args.league = words[i];
        } else {
            return std::nullopt;
        }
    }
    if (args.league.empty()) return std::nullopt;
    return args;
}

namespace {

enum class Ended { Done, Gone, Failed, Again };

// One stay in the room, from the host's welcome to the draft's end, the
// coach's leaving or the host going away.
Ended playRoom(const WindowedJoinArgs& given, RoomClient& client, RoomTold& told) {
    Ended ended = Ended::Done;
    // The host drafts the league named, or its copy in another folder: the
    // files read are those of the league it drafts, checked against its
    // journal's fingerprints like any other.
    WindowedJoinArgs args = given;
    const std::string& drafted = client.draftedLeague();
    if (drafted.size() > 4 && drafted[0] == '/') {
        std::string tail = drafted.substr(drafted.size() - 4);
        for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (tail == ".LGE") args.league = drafted;
    }
    try {
        // The host made its journal before it took the connection; a line
        // being written reads as torn for a moment.
        const HeldJournal held(journalPathFor(args.league));
        DraftJournal journal;
        for (int tries = 0;; ++tries) {
            try {
                journal = held.read();
                break;
            } catch (const std::exception&) {
                if (tries >= 40) throw;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        std::string before = leagueBefore(args.league, journal);
        NullProgress quiet;
        LeagueFile league;
        league.openReadOnly(args.league, quiet, 0);
        PlayerFile players;
        players.open(playerFilePathFor(args.league));
        DraftSettings settings = journal.settings;
        for (const PickSwap& swap : journal.trades()) settings.swaps.push_back(swap);
        settings.workingDirectory = std::filesystem::path(args.league).parent_path().string();

        TerminalBackend backend;
        SystemClock clock;
        App app(backend, clock);
        AppState state;
        useStandardDialogs(app);
        BoardWatch& board = registerBoardWindow(app);
        TradeWatch& tradeWatch = registerTradeWindow(app);
        ChatWatch& chatWatch = registerChatWindow(app);
        const PickSourceFactory screens = registerEvalWindows(app, &tradeWatch, &chatWatch);
        registerDraftWindows(app, state, screens, &board, &tradeWatch, &chatWatch);
        registerPicktableWindow(app, state);
        Form& draft = app.form("Draft");
        // The host started the draft: there is nothing to start or leave.
        draft.button(kDraftStart).setVisible(false);
        draft.button(kDraftExit).setVisible(false);
        draft.frame(kDraftControlFrame).setVisible(false);
        draft.show();
        app.flush();
        const std::unique_ptr<PickSource> screen = screens(app, state);
        // The picks stream by as the host makes them; the host's own setting
        // (a pick window to close at every pick) is its screen's, not ours.
        DraftScreenObserver observer(app, draft, DisplayMode::SuperFast, &board, &tradeWatch,
                                     &chatWatch);
        RoomPicks picks(app, client, held, *screen, observer, told);
        picks.madeWith(journal);
        picks.look();
        WaitWindowProgress progress(app);
        DraftRun run(league, players, std::move(settings), observer, progress, &picks);
        run.resumeFrom(std::move(before), journal.profiles);
        run.watchOnly();
        run.prepare();
        picks.setRun(run, tradeWatch);
        picks.setChat(chatWatch);
        tradeWatch.serve(&picks);
        chatWatch.serve(&picks);
        app.setWatch([&picks] { picks.watch(); });
        DraftOutcome outcome = run.runRounds();
        // A pick taken back in the room: the draft is made again from the
        // journal's answers.
        while (outcome != DraftOutcome::Completed && !app.quitting()) {
            run.restart();
            picks.fromTheTop();
            picks.look();
            outcome = run.runRounds();
        }
        app.setWatch({});
        tradeWatch.serve(nullptr);
        chatWatch.serve(nullptr);
        if (outcome == DraftOutcome::Completed) {
            observer.showChanges();
            app.dropTypedAhead();
            msgBox(app, "The Draft Is Complete\rThe Host Has Written The League's Files",
                   kMsgTypeOk, "System Message");
        } else if (picks.gone()) {
            ended = Ended::Gone;
        } else if (picks.remade()) {
            ended = Ended::Again;
        }
    } catch (const std::exception& error) {
        restoreTerminalNow();
        std::cerr << "zandrel join: " << printableText(error.what()) << "\n";
        return Ended::Failed;
    }
    if (ended != Ended::Again) client.close();
    return ended;
}

// The host's answer to a joining program: 0 welcome, else the exit status.
int joinRoom(const WindowedJoinArgs& args, RoomClient& client, bool quietAbsent, int timeoutMs) {
    RoomHello hello;
    hello.form = RoomForm::Json;
    hello.team = args.team;
    std::string why;
    try {
        switch (client.join(args.league, hello, why, timeoutMs)) {
            case RoomClient::Joined::Welcome:
                return 0;
            case RoomClient::Joined::Refused:
                std::cerr << "zandrel join: " << printableText(why) << "\n";
                return kExitBadData;
            case RoomClient::Joined::Absent:
                if (!quietAbsent) std::cerr << "zandrel join: " << printableText(why) << "\n";
                return kExitGone;
        }
    } catch (const RoomError& error) {
        std::cerr << "zandrel join: " << printableText(error.what()) << "\n";
    }
    return kExitBadData;
}

constexpr auto kRetryFor = std::chrono::seconds(30);

}  // namespace

int runWindowedJoin(const WindowedJoinArgs& args) {
    winsize size{};
    if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0 ||
        ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
        std::cerr << "zandrel join: the windowed draft needs a terminal; zandrel join "
                     "--protocol text plays it in lines\n";
        return kExitUsage;
    }
    if (size.ws_col < 80 || size.ws_row < 25) {
        std::cerr << "zandrel join: the windowed draft needs a terminal of at least 80 x 25 (this "
                     "one is "
                  << size.ws_col << " x " << size.ws_row
                  << "); zandrel join --protocol text plays it in lines\n";
        return kExitUsage;
    }
    RoomClient client;
    RoomTold told;
    if (const int refused = joinRoom(args, client, false, 10000)) return refused;
    while (true) {
        switch (playRoom(args, client, told)) {
            case Ended::Done:
                return kExitOk;
            case Ended::Failed:
                return kExitBadData;
            case Ended::Again:
                continue;
            case Ended::Gone:
                break;
        }
        std::cerr << "zandrel join: the host went away; trying again for 30 seconds\n";
        const auto until = std::chrono::steady_clock::now() + kRetryFor;
        int answer = kExitGone;
        while (answer == kExitGone && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            answer = joinRoom(args, client, true, 2000);
        }
        if (answer == kExitGone) {
            std::cerr << "zandrel join: the host did not come back\n";
            return kExitGone;
        }
        if (answer != 0) return answer;
        std::cerr << "zandrel join: joined again\n";
    }
}

}  // namespace zandrel
