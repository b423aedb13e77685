#pragma once
// Finding an unfinished draft of a league, and starting over from it. A
// draft leaves its journal beside the league until it completes; the league
// before the draft is the league file itself (the program stopped before its
// end) or its backup (a human quit, which wrote the picks so far).
#include <string>

#include "engine/journal/draft_journal.h"
#include "files/file_ops.h"

namespace zandrel {

struct UnfinishedDraft {
    enum class Status {
        None,        // no journal
        Resumable,   // journal read, inputs unchanged
        Changed,     // an input is not what the draft began with: only starting over
        Unreadable,  // the journal cannot be read: only starting over
        Completed,   // the league holds the draft's end: only the journal is left
    };
    Status status = Status::None;
    std::string journalPath;
    DraftJournal journal;
    // The league before the draft, when it could be found.
    std::string leagueBefore;
    bool leagueBeforeFound = false;
    // Why it cannot be resumed, in words for the user.
    std::string problem;
};

// Looks for the journal of the league at leaguePath and checks it against
// the league, its backup and the player file. Read errors of the journal
// count as Unreadable; those of the league or player file throw FileError.
UnfinishedDraft findUnfinishedDraft(const std::string& leaguePath, const std::string& playerPath);

// When the journal of the league at leaguePath is that of a draft whose
// last commit is in place (the league holds the end the journal names),
// removes what the draft left (an evaluation file, then the journal) and
// returns true; false, touching nothing, otherwise. FileError when a file
// cannot be removed.
bool finishCompletedDraft(const std::string& leaguePath, FileOps& files = systemFileOps());

// Puts the league before the draft back (when it was found and the league
// differs from it, the league as it stands is first kept under the next free
// numbered backup name) and removes the journal and any evaluation file.
// Returns the numbered backup written, or "" when none was. FileError on a
// failure, with the league as it was.
std::string startOver(const std::string& leaguePath, const UnfinishedDraft& draft,
                      FileOps& files = systemFileOps());

}  // namespace zandrel
