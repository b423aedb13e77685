#include "engine/journal/draft_resume.h"

#include "engine/evaluation/evaluation_image.h"
#include "files/backup.h"
#include "files/binary_file.h"
#include "files/file_commit.h"
#include "files/file_error.h"
#include "files/fingerprint.h"

namespace zandrel {

UnfinishedDraft findUnfinishedDraft(const std::string& leaguePath, const std::string& playerPath) {
    UnfinishedDraft found;
    found.journalPath = journalPathFor(leaguePath);
    if (!fileExists(found.journalPath)) return found;
    try {
        found.journal = parseJournal(readWholeFile(found.journalPath));
    } catch (const FileError& error) {
        found.status = UnfinishedDraft::Status::Unreadable;
        found.problem = "The Journal Of This Draft Cannot Be Read : " + error.reason();
        return found;
    } catch (const JournalUnreadable& error) {
        found.status = UnfinishedDraft::Status::Unreadable;
        found.problem = std::string("The Journal Of This Draft Cannot Be Read : ") + error.what();
        return found;
    }
    const std::string league = readWholeFile(leaguePath);
    const std::string backupPath = backupPathFor(leaguePath);
    if (fingerprintOf(league) == found.journal.leagueFingerprint) {
        found.leagueBefore = league;
        found.leagueBeforeFound = true;
    } else if (fileExists(backupPath)) {
        std::string backup = readWholeFile(backupPath);
        if (fingerprintOf(backup) == found.journal.leagueFingerprint) {
            found.leagueBefore = std::move(backup);
            found.leagueBeforeFound = true;
        }
    }
    if (!found.leagueBeforeFound) {
        found.status = UnfinishedDraft::Status::Changed;
        found.problem = "The league before this draft is no longer there";
        return found;
    }
    if (fingerprintOf(readWholeFile(playerPath)) != found.journal.playersFingerprint) {
        found.status = UnfinishedDraft::Status::Changed;
        found.problem = "The player file has changed since this draft began";
        return found;
    }
    found.status = UnfinishedDraft::Status::Resumable;
    return found;
}

std::string startOver(const std::string& leaguePath, const UnfinishedDraft& draft, FileOps& files) {
    std::string kept;
    if (draft.leagueBeforeFound) {
        const std::string league = readWholeFile(leaguePath);
        if (league != draft.leagueBefore) {
            const std::string backupPath = backupPathFor(leaguePath);
            for (int n = 1;; ++n) {
                kept = numberedBackupName(backupPath, n);
                if (!fileExists(kept)) break;
            }
            FileCommit commit(files);
            commit.stage(kept, league, LinkPolicy::Replace);
            commit.stage(leaguePath, draft.leagueBefore, LinkPolicy::Follow);
            commit.commit();
        }
    }
    removeFile(evaluationPathFor(leaguePath), files);
    removeFile(draft.journalPath, files);
    return kept;
}

}  // namespace zandrel
