/*
 * Derives a draft's file paths: backup and evaluation from the league's path, report and CSV from
 * the working directory.
 */
#include "engine/run/draft_paths.h"

#include "engine/outputs/pick_report.h"
#include "engine/outputs/picks_csv.h"
#include "files/binary_file.h"
#include "league/league_siblings.h"

namespace zandrel {

DraftPaths DraftPaths::of(const std::string& league, const std::string& player,
                          const std::string& workingDirectory) {
    DraftPaths paths;
    paths.league = league;
    paths.leagueBits = permissionBitsOf(league);
    paths.player = player;
    paths.backup = backupPathFor(league);
    paths.evaluation = evaluationPathFor(league);
    paths.report = pickReportPath(workingDirectory);
    paths.csv = picksCsvPath(workingDirectory);
    return paths;
}

void DraftPaths::draftInto(std::string path) {
    league = std::move(path);
    backup.clear();
    // Must follow the change of league, or it would name the original's evaluation file.
    // leagueBits, report and csv stay as of() set them.
    evaluation = evaluationPathFor(league);
    intoCopy = true;
}

}  // namespace zandrel
