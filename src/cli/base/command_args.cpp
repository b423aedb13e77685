/*
 * Checks a subcommand's words, reads its league, and turns failures into one line on err plus an
 * exit status the command can return directly. finishLeagueCommit comes first, then
 * readLeagueReadOnly or leagueTeamCount, so that the bytes read are those of a finished commit.
 * These three let their exceptions through to the caller, where runReportingLeagueErrors can catch
 * them.
 */
#include "cli/base/command_args.h"

#include "engine/run/draft_commit.h"
#include "files/binary_file.h"
#include "text/cp437.h"

namespace zandrel {

std::optional<int> answerHelpOrWrongWords(const std::vector<std::string>& args, std::size_t count,
                                          const char* usage, std::ostream& out, std::ostream& err) {
    if (wantsHelp(args)) {
        out << usage;
        return kExitOk;
    }
    // The size test comes first so that args[0] is read only with count words present; count must
    // therefore be at least 1. A lone "-" is refused here too.
    if (args.size() != count || args[0].empty() || args[0][0] == '-')
        return usageFailure(err, usage);
    return std::nullopt;
}

int usageFailure(std::ostream& err, const char* usage) {
    err << usage;
    return kExitUsage;
}

int reportFileError(std::ostream& err, const char* command, const FileError& error) {
    err << "zandrel " << command << ": " << cp437ToUtf8(error.what()) << "\n";
    return kExitBadData;
}

int reportRefusedLeague(std::ostream& err, const char* command, const std::string& path,
                        const LeagueRefused& refused) {
    err << "zandrel " << command << ": " << cp437ToUtf8(path) << ": " << cp437ToUtf8(refused.what())
        << "\n";
    return kExitBadData;
}

std::string readLeagueReadOnly(const std::string& path) {
    BinaryFile file(path, BinaryFile::Mode::Read);
    // Tested before the read, so an oversized file is not loaded into memory; exactly
    // kMaxLeagueBytes still passes.
    if (file.sizeAtOpen() > kMaxLeagueBytes) throw LeagueRefused("Invalid League File");
    return file.readToEnd();
}

void finishLeagueCommit(const std::string& path, bool lockHeld, std::ostream& err,
                        const char* command) {
    const std::string said = finishInterruptedDraftCommit(path, lockHeld);
    if (!said.empty()) err << "zandrel " << command << ": " << cp437ToUtf8(said) << "\n";
}

int leagueTeamCount(const std::string& path) {
    NullProgress none;
    return static_cast<int>(scanLeagueImage(readLeagueReadOnly(path), none, 0).size());
}

}  // namespace zandrel
