#include "cli/teams_command.h"

#include <cstdio>

#include "cli/command_args.h"
#include "league/league_file.h"

namespace {

constexpr char kUsage[] =
    "Usage: zandrel teams LEAGUE.LGE\n"
    "Lists the teams of a league file: number, name and count of rostered players.\n";

}  // namespace

int runTeamsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (auto answered = answerHelpOrWrongWords(args, 1, kUsage, out, err)) return *answered;
    const std::string& path = args[0];
    return runReportingLeagueErrors(err, "teams", path, [&] {
        const std::string image = readLeagueReadOnly(path);
        NullProgress progress;
        std::vector<int> offsets = scanLeagueImage(image, progress, 0);
        for (std::size_t t = 0; t < offsets.size(); ++t) {
            TeamRecord record = teamRecordAt(image, offsets[t]);
            int rostered = 0;
            for (int c = 1; c <= TeamLayout::kSlotCount; ++c)
                rostered += playerOfSlot(record.slot(c)) > 0;
            char line[64];
            std::snprintf(line, sizeof line, "%2zu  %-16s  %2d\n", t + 1, record.name().c_str(),
                          rostered);
            out << line;
        }
        return kExitOk;
    });
}
