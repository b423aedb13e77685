#pragma once
// The record that makes a commit of several files one step. A commit writes
// every new file beside its target and flushes them all; then it writes this
// record (itself written whole and flushed with its folder), naming every
// staged file and its target; then it renames, flushes the folders and
// removes the record. A program killed anywhere in between leaves either no
// record (every target as before) or a record whose renames the next
// program to open the files finishes (every target as after).
//
// The record is input from a file like any other, so it is never followed
// blindly: it must be a file of this user's, whole (its own checksum), and
// every file it names must be one of the temporary files a commit makes
// ("TARGET.zandrel-PID-LETTERS" beside TARGET), of this user's, in one of
// the folders the commit may write.
//
// Its bytes, every line ended by LF:
//   zandrel commit 1
//   file <kind: f, a file in the folders given; x, one the user named> <target, in hex>
//        <the temporary file's PID-LETTERS>          (one line a file, in rename order)
//   sum <16 hex digits: the fingerprint of the lines above>
#include <optional>
#include <string>
#include <vector>

#include "files/file_ops.h"

namespace zandrel {

struct CommitRecordFile {
    std::string target;     // a full path
    std::string temporary;  // a full path: target + ".zandrel-" + maker
    bool named = false;     // named by the user (an export): in any folder
};

std::string encodeCommitRecord(const std::vector<CommitRecordFile>& files);
// The files of a record, checked as above but for the folders; FileError
// naming `path` and what is wrong when the bytes are no such record.
std::vector<CommitRecordFile> decodeCommitRecord(const std::string& path, const std::string& bytes);

// What may be in a record found beside a league.
struct CommitRecordRules {
    // Folders (full paths) any file of ours may be in.
    std::vector<std::string> folders;
    // File names that may be in any folder (the report pair of the working
    // directory); each such folder is locked (FolderLock) while its files
    // are renamed, as the commit that wrote the record locked it.
    std::vector<std::string> namesAnywhere;
};

struct FinishedCommit {
    enum class State {
        None,         // no record
        Finished,     // the renames done, the record removed
        CannotWrite,  // a folder cannot be written here: nothing was changed
        Live,         // a living process is making the commit: nothing was changed
    };
    State state = State::None;
    std::vector<std::string> renamed;  // the targets replaced now
    std::string reason;                // why it could not be finished
};

// Finishes the commit the record at recordPath names, when there is one,
// for a caller that holds the lock of what the record's files belong to.
// FileError (naming the record, saying what is wrong) for a record refused:
// not a file of this user's, garbled, or naming a file it may not; and for a
// rename that fails, with the record left for the next try.
FinishedCommit finishInterruptedCommit(const std::string& recordPath,
                                       const CommitRecordRules& rules,
                                       FileOps& ops = systemFileOps());

}  // namespace zandrel
