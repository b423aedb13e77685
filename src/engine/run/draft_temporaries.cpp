/*
 * Lists the paths a draft's commit writes, the run's own and then the caller's, for a single sweep
 * of leftovers.
 */
#include "engine/run/draft_temporaries.h"

#include "engine/run/draft_run.h"
#include "files/file_commit.h"
#include "files/file_error.h"
#include "files/path_join.h"
#include "league/league_siblings.h"

namespace zandrel {

void removeDraftTemporaries(const DraftRun& run, std::vector<std::string> others, FileOps& files) {
    std::vector<std::string> targets = {run.backupPath(), run.evaluationPath(), run.reportPath(),
                                        run.csvPath(), commitRecordPathFor(run.leaguePath())};
    try {
        // The league alone is followed through links, to the file really replaced; if this throws,
        // nothing is added and the other targets are still swept.
        targets.push_back(followLinks(run.leaguePath()));
    } catch (const FileError&) {
        // A link that cannot be read: the draft's checks tell of it.
    }
    targets.insert(targets.end(), others.begin(), others.end());
    removeLeftTemporaries(targets, files);
}

}  // namespace zandrel
