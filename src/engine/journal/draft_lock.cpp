#include "engine/journal/draft_lock.h"

#include "engine/evaluation/evaluation_image.h"
#include "engine/run/draft_refused.h"
#include "engine/run/draft_run.h"
#include "files/file_commit.h"
#include "files/file_error.h"
#include "files/path_join.h"

namespace zandrel {

std::string lockPathFor(const std::string& leaguePath) {
    const std::string backup = backupPathFor(followLinks(leaguePath));
    return backup.substr(0, backup.size() - 4) + ".LCK";
}

void DraftLock::take(const std::string& leaguePath) {
    const std::string league = followLinks(leaguePath);
    const std::string backup = backupPathFor(league);
    const std::string lockPath = backup.substr(0, backup.size() - 4) + ".LCK";
    // Taken again (the league opened anew): kept, never let go in between.
    if (file_.held() && lockPath == lockPath_) return;
    // A folder that cannot hold the lock file has the league itself locked:
    // nothing can replace it there.
    if (!file_.take(lockPath, league)) throw DraftRefused(DraftRefused::Reason::Busy, kBusy);
    lockPath_ = lockPath;
}

void removeDraftTemporaries(const DraftRun& run, std::vector<std::string> others, FileOps& files) {
    std::vector<std::string> targets = {run.backupPath(), run.evaluationPath(), run.reportPath(),
                                        run.csvPath()};
    try {
        targets.push_back(followLinks(run.leaguePath()));
    } catch (const FileError&) {
        // A link that cannot be read: the draft's checks tell of it.
    }
    targets.insert(targets.end(), others.begin(), others.end());
    removeLeftTemporaries(targets, files);
}

}  // namespace zandrel
