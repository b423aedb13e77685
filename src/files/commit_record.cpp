/*
 * Writes a commit's list of files as a checksummed text record, reads such a record back, and
 * finishes the commit of a record left on disk. Encoding and decoding mirror each other field by
 * field, so a change to one needs the same change in the other. Finishing goes from doubt to
 * action: the record itself, the files it names, the temporary files still there and the folders
 * to write are all checked before the first rename. The record is removed last, once the folders
 * are flushed, so a finish that is itself cut short can be run again.
 */
#include "files/commit_record.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/binary_file.h"
#include "files/file_commit.h"
#include "files/file_error.h"
#include "files/fingerprint.h"
#include "files/lock_file.h"
#include "files/path_join.h"

namespace zandrel {

namespace {

constexpr const char* kHeader = "zandrel commit 1\n";
// Far more than a draft writes; a record longer than this is not ours.
constexpr std::size_t kMaxFiles = 64;
// 1048576 bytes, tested on the size lstat gives, before the record is read whole into memory.
constexpr std::int64_t kMaxRecordBytes = 1 << 20;

const char kHex[] = "0123456789abcdef";

std::string hexOf(const std::string& bytes) {
    std::string text;
    // The unsigned type keeps a byte above 127 from becoming a negative index. A slash, 0x2f,
    // gives "2f". In hex a name with a space or a line feed cannot break the record's lines.
    for (unsigned char c : bytes) {
        text += kHex[c >> 4];
        text += kHex[c & 15];
    }
    return text;
}

// Only the lower-case digits that hexOf writes are taken; anything else, upper case included,
// gives -1.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// A path fit to be renamed over: a full path of plain names, none of them
// "." or "..", no NUL, no doubled slash, and no temporary file itself.
bool plainFullPath(const std::string& path) {
    if (path.size() < 2 || path.front() != '/' || path.back() == '/') return false;
    if (path.find('\0') != std::string::npos || path.find("//") != std::string::npos) return false;
    // For "/a/b" the names are at 1 to 2 and 3 to 4; then at becomes 5, past the size of 4, and
    // the loop ends.
    for (std::size_t at = 1; at <= path.size();) {
        std::size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        const std::string name = path.substr(at, end - at);
        if (name == "." || name == "..") return false;
        at = end + 1;
    }
    // Only the last name is searched for the mark: a folder may have it in its name.
    return path.substr(path.find_last_of('/') + 1).find(kTemporaryMark) == std::string::npos;
}

std::string nameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

}  // namespace

std::string encodeCommitRecord(const std::vector<CommitRecordFile>& files) {
    std::string text = kHeader;
    for (const CommitRecordFile& file : files) {
        text += "file ";
        text += file.named ? 'x' : 'f';
        // Only what follows the mark is written, so temporary must be the target's own path, the
        // mark and the maker part. The decoder puts the name together again from the target.
        text += ' ' + hexOf(file.target) + ' ' +
                file.temporary.substr(file.target.size() + std::strlen(kTemporaryMark)) + '\n';
    }
    return text + "sum " + fingerprintText(fingerprintOf(text)) + "\n";
}

std::vector<CommitRecordFile> decodeCommitRecord(const std::string& path,
                                                 const std::string& bytes) {
    auto refuse = [&](const std::string& why) -> FileError {
        return FileError(path, "not a commit record of this program (" + why +
                                   "): it is left as it is; remove it to go on");
    };
    if (bytes.rfind(kHeader, 0) != 0) throw refuse("its first line");
    const std::size_t sum = bytes.rfind("sum ");
    // The last line is exactly 21 bytes: "sum ", 16 digits and a line feed. It must also begin a
    // line, so a record cut short or with bytes added after it is refused.
    if (sum == std::string::npos || bytes.size() != sum + 4 + 16 + 1 || bytes.back() != '\n' ||
        (sum > 0 && bytes[sum - 1] != '\n'))
        throw refuse("its last line");
    if (bytes.substr(sum + 4, 16) != fingerprintText(fingerprintOf(bytes.substr(0, sum))))
        throw refuse("its checksum");
    std::vector<CommitRecordFile> files;
    // The byte before sum is known to be a line feed, so each search for a line's end succeeds and
    // stops before the sum line.
    for (std::size_t at = std::strlen(kHeader); at < sum;) {
        const std::size_t end = bytes.find('\n', at);
        const std::string line = bytes.substr(at, end - at);
        at = end + 1;
        // The hex begins at 7, after "file ", the kind and a space. On a shorter line find gives
        // npos, and the size test comes first in the condition below, before line[5] is read.
        const std::size_t gap = line.find(' ', 7);
        if (line.size() < 8 || line.compare(0, 5, "file ") || (line[5] != 'f' && line[5] != 'x') ||
            line[6] != ' ' || gap == std::string::npos)
            throw refuse("line " + std::to_string(files.size() + 2));
        CommitRecordFile file;
        file.named = line[5] == 'x';
        const std::string hex = line.substr(7, gap - 7);
        if (hex.size() % 2 != 0) throw refuse("a name");
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
            if (high < 0 || low < 0) throw refuse("a name");
            // "2f" gives 2 * 16 + 15 = 47, the slash again.
            file.target += static_cast<char>(high * 16 + low);
        }
        if (!plainFullPath(file.target)) throw refuse("a name that is no full path of a file");
        const std::string maker = line.substr(gap + 1);
        // A maker part that passes holds only digits, a dash and letters, so the name built from
        // it stays in the target's folder. It also rules out process 0, which kill would take as
        // the caller's whole process group.
        if (temporaryMakerOf(maker) == 0) throw refuse("a name that is no temporary file's");
        file.temporary = file.target + kTemporaryMark + maker;
        files.push_back(std::move(file));
        if (files.size() > kMaxFiles) throw refuse("too many files");
    }
    if (files.empty()) throw refuse("no file");
    return files;
}

FinishedCommit finishInterruptedCommit(const std::string& recordPath,
                                       const CommitRecordRules& rules, FileOps& ops) {
    FinishedCommit finished;
    struct stat st {};
    // lstat, so that a symlink in the record's place is seen as a link and refused below rather
    // than followed.
    if (::lstat(recordPath.c_str(), &st) != 0) {
        if (errno == ENOENT) return finished;
        throw FileError(recordPath, std::strerror(errno));
    }
    const auto refuse = [&](const std::string& why) {
        return FileError(recordPath, "a commit record that is refused (" + why +
                                         "): nothing was changed; remove it to go on");
    };
    // Where the record cannot be removed nothing of it can be finished, and
    // nothing is changed whatever it says.
    if (::faccessat(AT_FDCWD, folderOf(recordPath).c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        finished.state = FinishedCommit::State::CannotWrite;
        finished.reason = folderOf(recordPath) + ": " + std::strerror(errno);
        return finished;
    }
    if (!S_ISREG(st.st_mode)) throw refuse("not a file");
    if (st.st_uid != ::geteuid()) throw refuse("not a file of this user's");
    if (st.st_size > kMaxRecordBytes) throw refuse("too large");
    const std::vector<CommitRecordFile> files =
        decodeCommitRecord(recordPath, readWholeFile(recordPath));

    // Every file named must be one this commit may write.
    std::vector<std::string> lockedFolders;
    for (const CommitRecordFile& file : files) {
        const std::string folder = folderOf(file.target);
        const bool inFolders =
            std::find(rules.folders.begin(), rules.folders.end(), folder) != rules.folders.end();
        const bool anywhere = std::find(rules.namesAnywhere.begin(), rules.namesAnywhere.end(),
                                        nameOf(file.target)) != rules.namesAnywhere.end();
        if (!inFolders && !anywhere && !file.named)
            throw refuse("it names " + file.target + ", outside the league's folders");
        // Tested apart from the rule above: a folder in rules.folders is locked too when the file
        // has one of these names.
        if (anywhere &&
            std::find(lockedFolders.begin(), lockedFolders.end(), folder) == lockedFolders.end())
            lockedFolders.push_back(folder);
    }

    // What is left to rename: the temporary files still there. Each must be
    // what a commit of this user's made, and its maker gone.
    std::vector<const CommitRecordFile*> left;
    for (const CommitRecordFile& file : files) {
        struct stat made {};
        if (::lstat(file.temporary.c_str(), &made) != 0) {
            if (errno == ENOENT) continue;  // renamed already
            throw FileError(file.temporary, std::strerror(errno));
        }
        if (!S_ISREG(made.st_mode) || made.st_uid != ::geteuid() || made.st_nlink != 1)
            throw refuse("it names " + file.temporary + ", which is no file a commit of ours made");
        const pid_t maker = temporaryMakerOf(
            file.temporary.substr(file.target.size() + std::strlen(kTemporaryMark)));
        // Signal 0 sends nothing and only asks whether the process exists. Our own number is let
        // through, since a killed process may have had it before.
        if (maker != ::getpid() && ::kill(maker, 0) == 0) {
            finished.state = FinishedCommit::State::Live;
            finished.reason = "process " + std::to_string(maker) + " is writing it";
            return finished;
        }
        left.push_back(&file);
    }

    // Where nothing can be written, nothing is begun.
    auto addFolder = [](std::vector<std::string>& folders, const std::string& folder) {
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    };
    std::vector<std::string> written = {folderOf(recordPath)};
    for (const CommitRecordFile* file : left) addFolder(written, folderOf(file->target));
    // The renames made before the kill may not have been flushed yet.
    std::vector<std::string> folders = written;
    for (const CommitRecordFile& file : files) addFolder(folders, folderOf(file.target));
    // Only folders with a rename left, and the record's own, must be writable. One whose files are
    // all in place is merely flushed.
    for (const std::string& folder : written) {
        if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
            finished.state = FinishedCommit::State::CannotWrite;
            finished.reason = folder + ": " + std::strerror(errno);
            return finished;
        }
    }

    std::vector<FolderLock> locks(lockedFolders.size());
    for (std::size_t i = 0; i < lockedFolders.size(); ++i) locks[i].wait(lockedFolders[i]);
    // If the second of three renames fails, the next call finds the first temporary file gone and
    // goes on with the other two.
    for (const CommitRecordFile* file : left) {
        if (ops.rename(file->temporary.c_str(), file->target.c_str()) != 0)
            throw FileError(file->target, std::string(std::strerror(errno)) +
                                              "; the commit is finished from " + recordPath +
                                              " the next time");
        finished.renamed.push_back(file->target);
    }
    // The flushes must come before the record goes: otherwise a crash could undo a rename with no
    // record left to repeat it.
    for (const std::string& folder : folders)
        if (!flushFolderOf(folder, ops))
            throw FileError(folder, std::string(std::strerror(errno)) +
                                        "; the commit is finished from " + recordPath +
                                        " the next time");
    removeFile(recordPath, ops);
    // The result does not matter: if a crash brings the record back, no temporary file is left,
    // and the next call only flushes and removes it again.
    flushFolderOf(folderOf(recordPath), ops);
    finished.state = FinishedCommit::State::Finished;
    return finished;
}

}  // namespace zandrel
