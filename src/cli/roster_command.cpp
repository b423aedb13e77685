/*
 * Prints one team's roster listing and adds to the line of each filled slot the record number of
 * its player. The team word is tried as a number first; only when that fails is it looked up as a
 * name, which needs the league's image and so happens inside the callback. There
 * finishLeagueCommit runs before the league is read, and the player file is opened only once the
 * team is settled.
 */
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
    "Prints the roster listing of team TEAM (its number, 1 to the number of\n"
    "teams, or its name or a part of it) as the roster viewer shows it, each\n"
    "player's line ending in his record number (the number --keep takes).\n";

std::string loweredAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// True only when the whole text is a number that fits an int: "12" is one, while "3rd", "+3" and
// an empty text are not. After "3rd" `team` may already hold 3, so go by the result and not by the
// value.
bool parseTeam(const std::string& text, int& team) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), team);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int runRosterCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (auto answered = answerHelpOrWrongWords(args, 2, kUsage, out, err)) return *answered;
    int team = 0;
    const bool byNumber = parseTeam(args[1], team);
    // Every name contains the empty string, so in a league of one team an empty word would pick
    // that team.
    if (args[1].empty()) return usageFailure(err, kUsage);
    const std::string& path = args[0];
    return runReportingLeagueErrors(err, "roster", path, [&] {
        finishLeagueCommit(path, false, err, "roster");
        const std::string image = readLeagueReadOnly(path);
        NullProgress progress;
        const std::vector<int> offsets = scanLeagueImage(image, progress, 0);
        const int teams = static_cast<int>(offsets.size());
        if (!byNumber) {
            // A name, or a part of one: a whole name wins, else it must be
            // the part of one team's name only (as play's roster takes it).
            const std::string wanted = loweredAscii(args[1]);
            std::vector<int> found;
            for (int t = 1; t <= teams; ++t) {
                std::string name =
                    teamRecordAt(image, offsets[static_cast<std::size_t>(t - 1)]).name();
                // Trailing blanks would keep a whole name from matching. For a name of blanks
                // only, npos + 1 is 0 and the name becomes empty.
                name.erase(name.find_last_not_of(' ') + 1);
                const std::string lowered = loweredAscii(name);
                if (lowered == wanted) {
                    // Drops the partial matches gathered so far. For "reds", team 2 "Redstarts" is
                    // collected first, then team 5 "Reds" replaces it and ends the search.
                    found = {t};
                    break;
                }
                if (lowered.find(wanted) != std::string::npos) found.push_back(t);
            }
            if (found.size() != 1) {
                err << "zandrel roster: " << (found.empty() ? "no team" : "several teams") << " of "
                    << cp437ToUtf8(path) << " named \"" << cp437ToUtf8(args[1]) << "\"\n"
                    << kUsage;
                return kExitUsage;
            }
            team = found[0];
        }
        // Matters for a team given by number, such as 0, -1 or 29 in a league of 28; a name search
        // yields a number in range.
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
                // readPlayer is called only for numbers the file has a record for; the listing
                // gets nullopt for the others.
                if (!players.hasRecord(player)) return std::nullopt;
                PlayerRecord found;
                players.readPlayer(player, found);
                return found;
            });
        // The slot lines follow the five header lines, one per roster slot.
        constexpr std::size_t kHeaderLines = 5;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string line = lines[i];
            // Line index 5 is slot 1. On a header line the unsigned difference wraps and `slot`
            // means nothing, so the test of i has to come first.
            const int slot = static_cast<int>(i - kHeaderLines) + 1;
            if (i >= kHeaderLines && slot <= TeamLayout::kSlotCount) {
                const int player = playerOfSlot(record.slot(slot));
                // An empty slot, or a player number without a record, keeps its line as the
                // listing gave it.
                if (player > 0 && players.hasRecord(player))
                    line += "  record " + std::to_string(player);
            }
            printLine(out, line);
        }
        return kExitOk;
    });
}

}  // namespace zandrel
