/*
 * Finishes a draft commit that was left half done and words the outcome for the user.
 * finishInterruptedDraftCommit looks for the record, takes the lock unless the caller has it, and
 * hands the record to finishInterruptedCommit with the rules from draftCommitRules, which bound
 * the files it may name.
 */
#include "engine/run/draft_commit.h"

#include <sys/stat.h>

#include "engine/outputs/pick_report.h"
#include "engine/outputs/picks_csv.h"
#include "files/file_commit.h"
#include "files/file_error.h"
#include "files/lock_file.h"
#include "files/path_join.h"
#include "league/league_siblings.h"

namespace zandrel {

namespace {

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the name.
std::string nameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// The league's folder, resolved as a commit names it.
std::string resolvedFolder(const std::string& path) { return folderOf(resolvedPath(path)); }

}  // namespace

// The folder of the path itself comes first; the one its links lead to is added only when it
// differs.
CommitRecordRules draftCommitRules(const std::string& leaguePath) {
    CommitRecordRules rules;
    rules.folders.push_back(resolvedFolder(leaguePath));
    try {
        const std::string followed = resolvedFolder(followLinks(leaguePath));
        if (followed != rules.folders.front()) rules.folders.push_back(followed);
    } catch (const FileError&) {
        // A link that cannot be read: its own folder only.
    }
    rules.namesAnywhere = {nameOf(pickReportPath("")), nameOf(picksCsvPath(""))};
    return rules;
}

std::string finishInterruptedDraftCommit(const std::string& leaguePath, bool lockHeld,
                                         FileOps& files) {
    const std::string record = commitRecordPathFor(leaguePath);
    struct stat st {};
    // lstat looks at the record's own entry without following a link. No record is the usual case
    // and ends here, before any lock is tried.
    if (::lstat(record.c_str(), &st) != 0) return "";
    // Declared outside the block that takes it, so the lock object lives until the commit has been
    // dealt with.
    LockFile lock;
    if (!lockHeld) {
        try {
            if (!lock.take(lockPathFor(leaguePath), leaguePath)) return "";
        } catch (const FileError&) {
            // No lock to be had here (a folder that cannot be written):
            // nothing can be finished either, as the record says.
        }
    }
    const FinishedCommit finished =
        finishInterruptedCommit(record, draftCommitRules(leaguePath), files);
    // Nothing to finish and a commit still live both stay silent; only a finished or an
    // unfinishable one gives the user a line.
    switch (finished.state) {
        case FinishedCommit::State::None:
        case FinishedCommit::State::Live:
            return "";
        case FinishedCommit::State::CannotWrite:
            return "the draft's files of " + leaguePath + " are not all in place: the commit " +
                   record + " is unfinished and cannot be finished here (" + finished.reason +
                   "); nothing was changed";
        case FinishedCommit::State::Finished:
            break;
    }
    return "finished the draft's files of " + leaguePath + " that a stopped program left (" +
           std::to_string(finished.renamed.size()) + " put in place from " + record + ")";
}

}  // namespace zandrel
