#include "cli/live/host_command.h"

#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "cli/base/command_args.h"
#include "cli/base/draft_options.h"
#include "cli/live/host_room.h"
#include "cli/play/line_draft.h"
#include "cli/play/play_command.h"
#include "net/peer_user.h"
#include "protocol/play_text.h"
#include "text/cp437.h"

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
    "  --human T               team T is human-owned without a seat (the\n"
    "                          commissioner plays it)\n"
    "  --order  --type  --snake  --table  --swap  --keep  --profile\n"
    "  --default-profile  --weighting  --variance  --seed  --output  --csv  --json\n"
    "                          as for zandrel play\n";

bool wholeNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoi(text);
    return true;
}

}  // namespace

int runHostCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (wantsHelp(args)) {
        out << kUsage;
        return kExitOk;
    }
    HostOptions host;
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
        if (word.rfind("--", 0) == 0 && equals != std::string::npos &&
            (word.rfind("--seat=", 0) == 0 || word.rfind("--timer=", 0) == 0 ||
             word.rfind("--spectators=", 0) == 0)) {
            value = word.substr(equals + 1);
            word = word.substr(0, equals);
            inlineValue = true;
        }
        const bool ours = word == "--seat" || word == "--timer" || word == "--spectators";
        if (word == "--protocol" || word == "--quiet")
            return usage(word + " is an option of zandrel play and zandrel join");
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
            const auto uid = userNamed(value.substr(at + 1));
            if (!uid) return usage("--seat names no user of this machine: " + value);
            if (host.seats.count(team) != 0) return usage("two seats for team " + value);
            host.seats[team] = *uid;
        } else if (word == "--timer") {
            if (!wholeNumber(value, host.timer))
                return usage("--timer wants whole seconds: " + value);
        } else {
            host.spectators.clear();
            host.spectatorsAll = value == "all";
            if (value != "all" && value != "none") {
                std::size_t at = 0;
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
    std::istringstream noInput;
    PlayText plain(noInput, out, true);
    HostRoom room(host, out, err);
    try {
        return runLineDraft("host", options, plain, room, err, systemFileOps());
    } catch (const RoomError& error) {
        err << "zandrel host: " << printableText(error.what()) << "\n";
        return kExitBadData;
    }
}

}  // namespace zandrel
