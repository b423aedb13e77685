#include "cli/teams_command.h"

#include <cstdio>

#include "cli/commands.h"
#include "league/league_file.h"
#include "platform/file_error.h"

namespace {

constexpr char kUsage[] =
    "Usage: zandrel teams LEAGUE.LGE\n"
    "Lists the teams of a league file: number, name and count of rostered players.\n";

}  // namespace

int runTeamsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (wantsHelp(args)) {
        out << kUsage;
        return kExitOk;
    }
    if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
        err << kUsage;
        return kExitUsage;
    }
    const std::string& path = args[0];
    try {
        // Read only: listing a league must work on a file we may not write.
        BinaryFile file(path, BinaryFile::Mode::Read);
        if (file.size() > kMaxLeagueBytes) throw LeagueRefused("Invalid League File");
        file.close();
        std::string image = readWholeFile(path);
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
    } catch (const LeagueRefused& refused) {
        err << "zandrel teams: " << path << ": " << refused.what() << "\n";
    } catch (const FileError& error) {
        err << "zandrel teams: " << error.what() << "\n";
    }
    return kExitBadData;
}
