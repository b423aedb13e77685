#pragma once
// What the subcommands share: the checks of their words, the lines their
// file errors get on standard error, and how they read a league.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/base/exit_codes.h"
#include "files/file_error.h"
#include "league/league_file.h"

namespace zandrel {

// For a command whose words are `count` names, the first a file or directory:
// "--help" gets `usage` on out and kExitOk; another number of words, or a
// first word that is empty or an option, gets `usage` on err and kExitUsage.
// nullopt when the command should go on.
std::optional<int> answerHelpOrWrongWords(const std::vector<std::string>& args, std::size_t count,
                                          const char* usage, std::ostream& out, std::ostream& err);

// For a word a command checks itself, past the shape answerHelpOrWrongWords
// checks.
int usageFailure(std::ostream& err, const char* usage);

// The one line on err that a failed read or write gets, so that every
// command names itself the same way, paths shown in the screen's glyphs;
// both return kExitBadData.
int reportFileError(std::ostream& err, const char* command, const FileError& error);
int reportRefusedLeague(std::ostream& err, const char* command, const std::string& path,
                        const LeagueRefused& refused);

// Runs work() for a command on the league at `path`, answering a refused
// league or a file error on err with kExitBadData.
template <typename Work>
int runReportingLeagueErrors(std::ostream& err, const char* command, const std::string& path,
                             Work&& work) {
    try {
        return work();
    } catch (const LeagueRefused& refused) {
        return reportRefusedLeague(err, command, path, refused);
    } catch (const FileError& error) {
        return reportFileError(err, command, error);
    }
}

// The whole league file, opened read only so that a league we may not write
// (or the original of a mock draft) can still be read. Throws LeagueRefused
// when it is larger than a league can be.
std::string readLeagueReadOnly(const std::string& path);

// Before the league at `path` is read: finishes the commit of a draft that
// a stopped program left unfinished, saying so on err in one line ("zandrel
// <command>: ..."), or that it cannot be finished here. lockHeld: the caller
// holds the league's DraftLock. FileError when the commit record is refused.
void finishLeagueCommit(const std::string& path, bool lockHeld, std::ostream& err,
                        const char* command);
// The number of teams of the league at `path`, read that way.
int leagueTeamCount(const std::string& path);

}  // namespace zandrel
