#pragma once
// The files that live beside a league, all named here. Every one but the
// player file takes the league path with its final ".LGE" (in any case)
// replaced, or the extension appended when the name has none:
//   NAME.PYR  the player file (the last four characters replaced)
//   NAME.EVF  the evaluation file a draft writes
//   NAME.BAK  the league as it was before its first draft
//   NAME.JRN  the journal of a draft under way
//   NAME.LCK  the lock a drafting program holds
//   NAME.PKT  the pick table (swaps and keepers) set for the next draft
//   NAME.CMT  the record of a draft's commit under way (its files renamed
//             into place as one step), finished by whoever next opens it
//   NAME.SOK  the socket of a draft room's host (when its path fits one)
// The journal, the lock, the commit record, the room's socket and the pick
// table sit beside the file the league's path names once its symlinks are
// followed, so every name of one league finds the same ones; the other names are taken from the
// path as given.
#include <string>

namespace zandrel {

// The league path with its last four characters replaced by ".PYR".
std::string expectedPlayerPath(const std::string& leaguePath);
// expectedPlayerPath, or when that file does not exist a companion in the
// same directory whose name differs only in the case of its extension
// (".pyr", ".Pyr" ...).
std::string playerFilePathFor(const std::string& leaguePath);

std::string evaluationPathFor(const std::string& leaguePath);
std::string backupPathFor(const std::string& leaguePath);

// Links followed; a link that cannot be read is taken as it is named.
std::string journalPathFor(const std::string& leaguePath);
// Links followed; FileError when a link cannot be read.
std::string lockPathFor(const std::string& leaguePath);
// Links followed; a link that cannot be read is taken as it is named.
std::string commitRecordPathFor(const std::string& leaguePath);
// Links followed; FileError when a link cannot be read.
std::string roomSocketPathFor(const std::string& leaguePath);
// The path as given: callers that want the one table of every name follow
// links first.
std::string pickTableFilePathFor(const std::string& leaguePath);

}  // namespace zandrel
