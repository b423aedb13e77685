#include "cli/roster_command.h"

#include <charconv>

#include "cli/base/command_args.h"
#include "cli/base/shown_text.h"
#include "league/league_file.h"
#include "league/league_siblings.h"
#include "league/player_file.h"
#include "league/roster_listing.h"
#include "text/cp437.h"

namespace zandrel {

namespace {

constexpr char kUsage[] =
    "Usage: zandrel roster LEAGUE.LGE TEAM\n"
    "Prints the roster listing of team number TEAM (1 to the number of teams),\n"
    "as the roster viewer shows it.\n";

bool parseTeam(const std::string& text, int& team) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), team);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int runRosterCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (auto answered = answerHelpOrWrongWords(args, 2, kUsage, out, err)) return *answered;
    int team = 0;
    if (!parseTeam(args[1], team)) return usageFailure(err, kUsage);
    const std::string& path = args[0];
    return runReportingLeagueErrors(err, "roster", path, [&] {
        finishLeagueCommit(path, false, err, "roster");
        const std::string image = readLeagueReadOnly(path);
        NullProgress progress;
        const std::vector<int> offsets = scanLeagueImage(image, progress, 0);
        const int teams = static_cast<int>(offsets.size());
        if (team < 1 || team > teams) {
            err << "zandrel roster: " << cp437ToUtf8(path) << " has teams 1 to " << teams
                << ", not " << cp437ToUtf8(args[1]) << "\n"
                << kUsage;
            return kExitUsage;
        }
        PlayerFile players;
        players.open(playerFilePathFor(path));
        const TeamRecord record = teamRecordAt(image, offsets[static_cast<std::size_t>(team - 1)]);
        const auto lines =
            rosterListingLines(record, [&players](int player) -> std::optional<PlayerRecord> {
                if (!players.hasRecord(player)) return std::nullopt;
                PlayerRecord found;
                players.readPlayer(player, found);
                return found;
            });
        for (const std::string& line : lines) printLine(out, line);
        return kExitOk;
    });
}

}  // namespace zandrel
