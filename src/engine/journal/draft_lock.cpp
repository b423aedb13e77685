#include "engine/journal/draft_lock.h"

#include "engine/draft/draft_refused.h"
#include "files/file_error.h"
#include "files/path_join.h"
#include "league/league_siblings.h"

namespace zandrel {

void DraftLock::take(const std::string& leaguePath) {
    const std::string league = followLinks(leaguePath);
    const std::string lockPath = lockPathFor(league);
    // Taken again (the league opened anew): kept, never let go in between.
    if (file_.held() && lockPath == lockPath_) return;
    // A folder that cannot hold the lock file has the league itself locked:
    // nothing can replace it there.
    if (!file_.take(lockPath, league)) throw DraftRefused(DraftRefused::Reason::Busy, kBusy);
    // The league's other names (hard links) have lock files of their own:
    // the file itself is locked too, unless it already is the lock.
    if (file_.path() != league && !league_.take(league)) {
        file_.release();
        throw DraftRefused(DraftRefused::Reason::Busy, kBusy);
    }
    lockPath_ = lockPath;
}

}  // namespace zandrel
