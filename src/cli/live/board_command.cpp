#include "cli/live/board_command.h"

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include "cli/base/command_args.h"
#include "cli/base/exit_codes.h"
#include "cli/live/board_clock.h"
#include "cli/live/room_clock_watch.h"
#include "cli/live/web_board_feed.h"
#include "engine/run/journal_replay.h"
#include "net/web_board_server.h"
#include "text/cp437.h"

namespace zandrel {

namespace {

constexpr char kUsage[] =
    "Usage: zandrel board LEAGUE.LGE --web [ADDR:]PORT [--picks FILE]\n"
    "Serves the board of the league's draft as a web page for a browser (the room's\n"
    "big screen): every round by every team, the team on the clock, the last pick,\n"
    "swapped picks and keepers, each pick's reason. It follows the draft whichever\n"
    "program drafts it (the windowed program, zandrel play), reading its journal\n"
    "as it grows; it writes nothing and takes no lock. It listens on 127.0.0.1\n"
    "unless an address is named (0.0.0.0:8080 for every address of the machine)\n"
    "and prints the address to open. Paths: / (the page), /events (server-sent\n"
    "events), /picks.json (the picks so far). While no draft is under way it shows\n"
    "the draft that PICKS.CSV beside the league holds (--picks FILE: another).\n"
    "The pick clock of a draft zandrel host runs is heard from the league's room,\n"
    "where this user may watch (the host's own user, or a spectator).\n"
    "Stops at Ctrl+C or a TERM signal.\n";

// How often the journal is looked at when nothing woke the board: a pick
// reaches the page well within a second even where the system does not
// tell of a file's changes.
constexpr auto kLook = std::chrono::milliseconds(100);

std::atomic<bool> gStopSignal{false};

extern "C" void stopOnSignal(int) { gStopSignal = true; }

}  // namespace

int runBoardCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    struct sigaction action {};
    action.sa_handler = stopOnSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    // A browser gone mid-write must not end the program.
    ::signal(SIGPIPE, SIG_IGN);
    return runBoard(args, out, err, gStopSignal);
}

int runBoard(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
             const std::atomic<bool>& stop, const std::function<void(int)>& ready,
             BoardClock* clock) {
    if (wantsHelp(args)) {
        out << kUsage;
        return kExitOk;
    }
    std::string league;
    std::string web;
    std::string picks;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--web") {
            if (i + 1 >= args.size()) {
                err << "zandrel board: --web takes [ADDR:]PORT\n" << kUsage;
                return kExitUsage;
            }
            web = args[++i];
        } else if (args[i] == "--picks") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                err << "zandrel board: --picks takes a file\n" << kUsage;
                return kExitUsage;
            }
            picks = args[++i];
        } else if (!args[i].empty() && args[i][0] == '-') {
            err << "zandrel board: unknown option " << cp437ToUtf8(args[i]) << "\n" << kUsage;
            return kExitUsage;
        } else if (league.empty()) {
            league = args[i];
        } else {
            err << "zandrel board: one league at a time\n" << kUsage;
            return kExitUsage;
        }
    }
    if (league.empty() || web.empty()) {
        err << kUsage;
        return kExitUsage;
    }
    WebAddress address;
    try {
        address = parseWebAddress(web);
    } catch (const std::invalid_argument& bad) {
        err << "zandrel board: --web " << cp437ToUtf8(web) << ": " << bad.what() << "\n";
        return kExitUsage;
    }
    // The league must be one: refused with the message every command gives.
    const int teams = runReportingLeagueErrors(
        err, "board", league, [&] { return leagueTeamCount(league) > 0 ? kExitOk : kExitBadData; });
    if (teams != kExitOk) return teams;

    JournalReplay replay(league);
    if (picks.empty()) {
        const std::filesystem::path folder = std::filesystem::path(league).parent_path();
        picks =
            (folder.empty() ? std::filesystem::path("PICKS.CSV") : folder / "PICKS.CSV").string();
    }
    WebBoardFeed feed(league, picks);
    // A board that is not the host's hears the clock of a hosted draft from
    // its room, where its user may watch.
    std::optional<BoardClock> heard;
    std::optional<RoomClockWatch> watch;
    if (clock == nullptr) {
        clock = &heard.emplace();
        watch.emplace(league, feed.leagueTeams(), *heard);
    }
    replay.refresh();
    WebBoardServer server;
    WebBoardUpdate first = feed.update(replay);
    server.publish(std::move(first.picks), std::move(first.board), {});
    try {
        server.listen(address.host, address.port);
    } catch (const WebBoardError& error) {
        err << "zandrel board: " << cp437ToUtf8(error.what()) << "\n";
        return kExitBadData;
    }
    out << "Draft board of " << cp437ToUtf8(league) << ": open "
        << webAddressUrl(address.host, server.port()) << "\n";
    out.flush();
    if (!out) return kExitBadData;
    if (ready) ready(server.port());
    std::string problem = replay.problem();
    if (problem.empty()) problem = first.problem;
    if (!problem.empty()) err << "zandrel board: " << cp437ToUtf8(problem) << "\n";
    std::uint64_t clockSeen = 0;
    int clockShown = -1;  // the seconds of the clock the board last published
    // Woken at once when a file of the league's folder changes (the
    // journal written, made or removed; the report replaced), where the
    // system tells it; else the look every kLook finds it.
    const std::filesystem::path folder = std::filesystem::path(league).parent_path();
    const int changes = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (changes >= 0)
        ::inotify_add_watch(changes, folder.empty() ? "." : folder.c_str(),
                            IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_TO |
                                IN_MOVED_FROM | IN_ATTRIB);
    struct Closed {
        int fd;
        ~Closed() {
            if (fd >= 0) ::close(fd);
        }
    } closed{changes};
    while (!stop) {
        std::vector<WebEvent> clockEvents;
        int clockSeconds = -1;
        // A change of the clock wakes it too, and so does each second its
        // figure counts.
        int wait = static_cast<int>(kLook.count());
        if (clock != nullptr)
            if (const RoomClock c = clock->read().clock; c.leftMs > 0 && !c.paused)
                wait = std::min(wait, c.leftMs % 1000 + 1);
        pollfd woken[2] = {{changes, POLLIN, 0}, {clock ? clock->wakeFd() : -1, POLLIN, 0}};
        ::poll(woken, 2, wait);
        if (changes >= 0) {
            char buffer[4096];
            while (::read(changes, buffer, sizeof buffer) > 0) {
            }
        }
        if (clock != nullptr) {
            clock->drain();
            const BoardClock::Reading now = clock->read();
            if (now.changes != clockSeen) {
                clockSeen = now.changes;
                clockEvents = feed.clock(now.clock);
            } else {
                feed.clockCounted(now.clock);
            }
            clockSeconds = (now.clock.leftMs + 999) / 1000;
        }
        const bool draftChanged = replay.refresh();
        if (!draftChanged && !feed.reportChanged()) {
            // A page opened now starts from the board's clock, so it is
            // published again at each second the clock counts.
            if (clockEvents.empty() && clockSeconds == clockShown) continue;
            clockShown = clockSeconds;
            server.publish(feed.picks(), feed.board(), clockEvents);
            continue;
        }
        WebBoardUpdate update = feed.update(replay, [&](std::vector<WebEvent> events) {
            for (WebEvent& event : clockEvents) events.push_back(std::move(event));
            clockEvents.clear();
            server.publishEvents(events);
        });
        for (WebEvent& event : clockEvents) update.events.push_back(std::move(event));
        server.publish(std::move(update.picks), std::move(update.board), update.events);
        const std::string now = replay.problem().empty() ? update.problem : replay.problem();
        if (now != problem) {
            problem = now;
            if (!problem.empty()) err << "zandrel board: " << cp437ToUtf8(problem) << "\n";
        }
    }
    server.stop();
    return kExitOk;
}

}  // namespace zandrel
