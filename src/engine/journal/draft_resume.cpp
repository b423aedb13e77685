/*
 * Decides what a journal left beside a league still allows: resuming the draft, clearing up after
 * a finished one, or starting over. The search reads the journal, then compares fingerprints of
 * the league, its backup and the player file with those the journal recorded, and ends at the
 * first mismatch with a status and a problem text. Its result carries the league's bytes from
 * before the draft, which starting over writes back. Both routines that delete files remove the
 * journal last, since it is the record the other decisions rest on.
 */
#include "engine/journal/draft_resume.h"

#include <sys/stat.h>

#include <algorithm>

#include "files/backup.h"
#include "files/binary_file.h"
#include "files/file_commit.h"
#include "files/file_error.h"
#include "files/fingerprint.h"
#include "league/league_file.h"
#include "league/league_siblings.h"
#include "profiles/draft_profile.h"
#include "progress/progress_sink.h"

namespace zandrel {

namespace {

constexpr const char* kCannotBeRead = "The Journal Of This Draft Cannot Be Read : ";

// The teams' names as the league holds them, 1..N; empty when it cannot be
// scanned (the caller has opened it, so it can).
std::vector<std::string> teamNamesOf(const std::string& league) {
    std::vector<std::string> names = {""};
    try {
        NullProgress none;
        for (int offset : scanLeagueImage(league, none, 0))
            names.push_back(teamRecordAt(league, offset).name());
    } catch (const std::exception&) {
        return {""};
    }
    return names;
}

// Why a profile the journal holds is not the file it names now, or "".
std::string profileChange(const DraftJournal& journal, const std::vector<std::string>& names) {
    const std::vector<TeamDraftInfo>& info = journal.settings.draftInfo;
    for (std::size_t t = 1; t < info.size(); ++t) {
        const std::string& path = info[t].profilePath;
        if (path.empty()) continue;
        try {
            if (readProfile(path).bytes == journal.profiles[t].bytes) continue;
        } catch (const FileError&) {
            // Gone or unreadable: not what the draft began with either.
        }
        const std::string team = t < names.size() ? names[t] : "Team " + std::to_string(t);
        return "The Drafting Profile Of " + team + " Has Changed Since This Draft Began : " + path;
    }
    return "";
}

}  // namespace

UnfinishedDraft findUnfinishedDraft(const std::string& leaguePath, const std::string& playerPath) {
    UnfinishedDraft found;
    found.journalPath = journalPathFor(leaguePath);
    // A symlink counts, dangling or not: it is refused below, never followed.
    struct stat st {};
    // With no journal there is nothing to judge: the result goes back with only its path filled
    // in.
    if (::lstat(found.journalPath.c_str(), &st) != 0) return found;
    try {
        found.journal = readJournal(found.journalPath);
    } catch (const FileError& error) {
        found.status = UnfinishedDraft::Status::Unreadable;
        found.problem = kCannotBeRead + error.reason();
        // JournalTooLarge derives from JournalUnreadable, so its handler must stand before the
        // general one or it would never be reached.
        return found;
    } catch (const JournalTooLarge& error) {
        found.status = UnfinishedDraft::Status::Unreadable;
        found.problem =
            "The Journal Of This Draft Is Too Large : " + found.journalPath + " : " + error.what();
        return found;
    } catch (const JournalUnreadable& error) {
        found.status = UnfinishedDraft::Status::Unreadable;
        found.problem = kCannotBeRead + std::string(error.what());
        return found;
    }
    const std::string league = readWholeFile(leaguePath);
    const std::uint64_t leagueNow = fingerprintOf(league);
    const std::vector<std::uint64_t>& ends = found.journal.endFingerprints;
    // Asked before the search for the earlier league: a committed draft's league matches neither
    // the fingerprint from before the draft nor, as a rule, a quit's, and would otherwise be
    // reported as changed.
    if (std::find(ends.begin(), ends.end(), leagueNow) != ends.end()) {
        found.status = UnfinishedDraft::Status::Completed;
        return found;
    }
    const std::string backupPath = backupPathFor(leaguePath);
    // The league itself serves when nothing has been written to it yet; otherwise the backup does,
    // but only if its fingerprint proves it is the league this journal began with.
    if (leagueNow == found.journal.leagueFingerprint) {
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
    // Other than the league before the draft, the league may only hold what
    // a human's quit wrote: anything else is an edit that resuming would
    // write over.
    const std::vector<std::uint64_t>& quits = found.journal.quitFingerprints;
    // leagueBeforeFound stays true on this return, which is what lets startOver put the old league
    // back and keep the edited one.
    if (leagueNow != found.journal.leagueFingerprint &&
        std::find(quits.begin(), quits.end(), leagueNow) == quits.end()) {
        found.status = UnfinishedDraft::Status::Changed;
        found.problem =
            "The League File Has Been Changed Since This Draft Stopped\r"
            "Starting Over Keeps It As It Is Now Under The Next Numbered Backup Name";
        return found;
    }
    if (fingerprintOf(readWholeFile(playerPath)) != found.journal.playersFingerprint) {
        found.status = UnfinishedDraft::Status::Changed;
        found.problem = "The player file has changed since this draft began";
        return found;
    }
    const std::vector<std::string> names = teamNamesOf(found.leagueBefore);
    // Entry 0 of draftInfo is unused, as in names: 13 entries mean 12 teams on both sides.
    const int teams = static_cast<int>(found.journal.settings.draftInfo.size()) - 1;
    if (static_cast<int>(names.size()) - 1 != teams) {
        found.status = UnfinishedDraft::Status::Changed;
        found.problem = "The Journal Of This Draft Does Not Match This League : It Has " +
                        std::to_string(teams) + " Teams";
        return found;
    }
    found.problem = profileChange(found.journal, names);
    if (!found.problem.empty()) {
        found.status = UnfinishedDraft::Status::Changed;
        return found;
    }
    found.status = UnfinishedDraft::Status::Resumable;
    return found;
}

// True only when the league's present fingerprint is among the journal's end lines. An end line
// alone proves nothing, as it is written before the commit.
bool finishCompletedDraft(const std::string& leaguePath, FileOps& files) {
    const std::string journalPath = journalPathFor(leaguePath);
    struct stat st {};
    if (::lstat(journalPath.c_str(), &st) != 0) return false;
    DraftJournal journal;
    try {
        journal = readJournal(journalPath);
    } catch (const std::exception&) {
        return false;  // not this question: the resume says what is wrong with it
    }
    const std::vector<std::uint64_t>& ends = journal.endFingerprints;
    if (ends.empty() ||
        std::find(ends.begin(), ends.end(), fingerprintOf(readWholeFile(leaguePath))) == ends.end())
        return false;
    // The journal goes last: if the program stops between the two removals, the next call still
    // finds it and finishes the work.
    removeFile(evaluationPathFor(leaguePath), files);
    removeFile(journalPath, files);
    return true;
}

// Returns the name under which the present league was kept, or an empty string when nothing had to
// be kept.
std::string startOver(const std::string& leaguePath, const UnfinishedDraft& draft, FileOps& files) {
    std::string kept;
    if (draft.leagueBeforeFound) {
        // Read afresh, so that the copy kept holds what is about to be replaced, not what the
        // search saw earlier.
        const std::string league = readWholeFile(leaguePath);
        if (league != draft.leagueBefore) {
            const std::string backupPath = backupPathFor(leaguePath);
            // Takes the first free number, so no earlier copy is overwritten: with 1 and 2 in use,
            // the league is kept under 3.
            for (int n = 1;; ++n) {
                kept = numberedBackupName(backupPath, n);
                if (!fileExists(kept)) break;
            }
            // The copy and the restored league are staged in one commit, and the journal is
            // removed only after it. Should the commit throw, the journal is still there.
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
