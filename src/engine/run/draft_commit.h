#pragma once
// A draft's files land together: DraftOutputs commits them with a commit
// record beside the league (NAME.CMT), and whoever next opens the league
// finishes a commit that a killed program left, before reading anything.
#include <string>

#include "files/commit_record.h"
#include "files/file_ops.h"

namespace zandrel {

// What a record beside a league may name: files in the league's folders
// (the folder of its path and the one its links end in), the report pair
// (PICKS.TXT, PICKS.CSV) in any folder, and the exports the user named.
CommitRecordRules draftCommitRules(const std::string& leaguePath);

// Finishes the commit of the league's draft that a stopped program left
// unfinished, if any, before the league is read. lockHeld: the caller holds
// the league's DraftLock; otherwise the lock is taken for the while, and
// when another program holds it (a draft under way, which finishes its own)
// nothing is done. Returns the line to show the user, or "" when there was
// nothing to do: one that says the commit was finished, or that it is
// unfinished and cannot be finished here (nothing was changed). FileError
// when the record is refused or a rename fails.
std::string finishInterruptedDraftCommit(const std::string& leaguePath, bool lockHeld,
                                         FileOps& files = systemFileOps());

}  // namespace zandrel
