/*
 * Opens the league, then the player file whose path is derived from it, then reads the names out
 * of the open league; a failure at any step closes everything.
 */
#include "league/template_league.h"

#include "files/file_error.h"
#include "league/league_siblings.h"

namespace zandrel {

void TemplateLeague::load(const std::string& leaguePath, ProgressSink& progress, int maxTeams) {
    close();
    try {
        league.open(leaguePath, progress, maxTeams);
        std::string playerPath = playerFilePathFor(leaguePath);
        try {
            players.open(playerPath);
        } catch (const FileError& error) {
            // A FileError from the league itself is not turned into a refusal.
            throw LeagueRefused("Cannot open the player file " + error.path() + ": " +
                                error.reason());
        }
        teamNames = league.buildNameTable();
    } catch (...) {
        close();
        throw;
    }
}

void TemplateLeague::close() {
    league.close();
    players.close();
    teamNames.clear();
}

}  // namespace zandrel
