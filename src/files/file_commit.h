#pragma once
// Files replaced whole, several at a time. Every new file is first written in
// full beside its target and flushed to disk; only then are they renamed over
// their targets, in the order staged, and the folders flushed. So a failure
// while writing leaves every target as it was, and a reader never sees half a
// file.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_error.h"
#include "files/file_ops.h"

namespace zandrel {

enum class LinkPolicy {
    // A symlink in the target's place is replaced by the new file, never
    // followed (reports, the evaluation file, the backup).
    Replace,
    // When the path is a symlink, the file it finally names is replaced and
    // the link stays (the league file, which users link to where they keep it).
    Follow,
};

// A failed commit. replaced() lists the staged paths that had already been
// replaced when the failure came, in the order staged; it is empty when the
// failure came before the first rename, in which case every target is as it
// was. The reason is the cause (the system's reason), then the replaced
// paths and the note when there are any, so a message box shows them all.
class CommitError : public FileError {
  public:
    CommitError(std::string path, const std::string& cause, std::vector<std::string> replaced,
                const std::string& note = "");
    const std::string& cause() const { return cause_; }
    const std::vector<std::string>& replaced() const { return replaced_; }

  private:
    std::string cause_;
    std::vector<std::string> replaced_;
};

// A folder as the system knows it, to tell when two names are one folder.
struct FolderIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    std::optional<std::uint64_t> mount;  // the mount it was reached through, when told
};

// What a check found where a commit will put a file.
struct ReplaceableTarget {
    std::string name;                // what is renamed over: the path, or where its links end
    std::optional<mode_t> keptBits;  // the permission bits of the file there, when one is
    std::int64_t size = 0;           // and its size
    uid_t owner = 0;                 // and its owner and group
    gid_t group = 0;
    bool present = false;   // something (a file or a symlink) is at `name`
    FolderIdentity folder;  // the folder of `name`
};

// One pass of the checks of checkReplaceable over the files that a commit
// will write: each folder is looked at once in a pass, however many of the
// files it holds.
class ReplaceChecks {
  public:
    // As checkReplaceable; returns what was found.
    ReplaceableTarget check(const std::string& path, LinkPolicy policy);

  private:
    struct Folder {
        std::string path;
        FolderIdentity identity;
    };
    // Checks `folder` of `path` unless this pass has; returns its identity.
    FolderIdentity checkFolder(const std::string& path, const std::string& folder);

    std::vector<Folder> checked_;
};

// Where a staged file's writer puts its bytes as the commit writes the new
// file: they gather in a buffer that the writer sends to the file a piece at
// a time, so that a large file (a draft's tables) is never whole in memory.
// A writer sends its file in kPieces shares (a share of its rows, say): the
// buffer holds a share of the file, and the writes are as many whatever the
// file's size.
class FileSink {
  public:
    static constexpr std::size_t kPieces = 16;
    // How many of a file's `items` (bytes, say) go in one piece, at most.
    static std::size_t itemsPerPiece(std::size_t items) {
        return items / kPieces + (items % kPieces != 0 || items == 0 ? 1 : 0);
    }
    // Whether a piece ends with the done-th of a file's `items` (rows): so
    // that a file of kPieces rows or more goes in exactly kPieces pieces,
    // their sizes a row apart, and a smaller one a row a piece.
    static bool endsPiece(std::size_t done, std::size_t items) {
        return done * kPieces / items != (done - 1) * kPieces / items;
    }

    FileSink(FileOps& ops, int fd, const std::string& path, std::string& buffer)
        : ops_(ops), fd_(fd), path_(path), buffer_(buffer) {}
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    // The buffer, to append to in place.
    std::string& buffer() { return buffer_; }
    void append(std::string_view bytes) { buffer_ += bytes; }
    // Writes out what the buffer holds, if anything, and empties it. Throws
    // CommitError naming the file when the write fails. The commit sends
    // what is left once the writer returns.
    void send();
    // Sends what the buffer holds, then `bytes` straight from where they
    // are, with no copy (a file held whole elsewhere).
    void sendAsTheyAre(std::string_view bytes);

  private:
    FileOps& ops_;
    int fd_;
    const std::string& path_;
    std::string& buffer_;
};

// Makes a staged file's bytes into the sink, in order.
using FileWriter = std::function<void(FileSink&)>;

class FileCommit {
  public:
    explicit FileCommit(FileOps& ops = systemFileOps()) : ops_(ops) {}

    // Adds a file to replace whole with `bytes`. Nothing is touched yet.
    // `bits`, when given, are the new file's permission bits (those of the
    // file it is made from, say); otherwise it takes those of the file it
    // replaces, or 0666 less the umask when there is none. namedByUser: a
    // file the user named (an export), which a commit record lets be in any
    // folder.
    void stage(std::string path, std::string bytes, LinkPolicy policy,
               std::optional<mode_t> bits = std::nullopt, bool namedByUser = false);
    // As above, the bytes made by `write` while the commit writes the new
    // file, in the same place of the order: whatever it refers to must live
    // until commit() returns. An exception it throws fails the commit before
    // anything is renamed, as a failed write does.
    void stage(std::string path, FileWriter write, LinkPolicy policy,
               std::optional<mode_t> bits = std::nullopt, bool namedByUser = false);
    // Makes the renames one step (see commit_record.h): once every new file
    // is flushed, a commit record at recordPath names them all before the
    // first rename, and is removed after the last folder is flushed. A
    // rename that fails after the first leaves the record and the files
    // still to rename for the next program to finish.
    void recordAt(std::string recordPath) { recordPath_ = std::move(recordPath); }

    // Writes every staged file to a new file beside its target (created
    // exclusively, with the bits stage() says; a file replaced leaves the new
    // one its owner and group where the process may give them, and its
    // extended attributes where the file system keeps them), flushes and
    // closes each, then renames
    // them over their targets in the order staged and flushes each folder
    // once. Every target is checked first as checkReplaceable checks it, in
    // one ReplaceChecks pass. Throws
    // CommitError; no temporary file is left behind either way. The staged
    // files are dropped whether or not the commit succeeds.
    void commit();

  private:
    // The commit record written whole and flushed with its folder.
    void writeRecord(const std::string& recordPath, const std::string& bytes);

    struct StagedFile {
        std::string path;
        std::string bytes;
        FileWriter write;  // when given, makes the bytes instead
        LinkPolicy policy;
        std::optional<mode_t> bits;
        bool namedByUser = false;
    };

    FileOps& ops_;
    std::vector<StagedFile> staged_;
    std::string recordPath_;
};

// A temporary file of a commit is named after its target, the process that
// made it and a few random letters: "PICKS.TXT.zandrel-4242-aB3xY9".
inline constexpr const char* kTemporaryMark = ".zandrel-";
// The process named by what follows the mark ("4242-aB3xY9"), or 0 when
// that is not how a commit names its files.
pid_t temporaryMakerOf(const std::string& afterMark);
// The full path of `path` with its folder's links resolved (the name itself
// kept as it is); the path as given when its folder cannot be resolved.
std::string resolvedPath(const std::string& path);
// Makes the renames in `folder` durable; false with errno set on failure.
bool flushFolderOf(const std::string& folder, FileOps& ops = systemFileOps());

// Throws FileError, naming `path` and why, when a commit could not replace
// the file: its folder is missing or may not be written, or the name is a
// folder, a FIFO, a device or a socket, or a file we may not write. Under
// Replace a symlink (dangling or not) is fine, as it is replaced; under Follow
// the links are followed to the file they name. Writes nothing, so it can
// refuse before anything changes.
void checkReplaceable(const std::string& path, LinkPolicy policy);

// Removes the temporary files that commits of the files at `targets` (the
// names renamed over: a Follow target's links followed) left behind when
// their process was killed before the end: files of this user's beside a
// target, named as a commit names them, whose process has ended. Each
// folder is read once. Returns the paths removed; what cannot be looked at
// or removed is left, as the checks of the commit to come will tell of it.
std::vector<std::string> removeLeftTemporaries(const std::vector<std::string>& targets,
                                               FileOps& ops = systemFileOps());

// Removes the file; a missing file is fine. A symlink is removed, not what it
// names. Throws FileError on any other failure.
void removeFile(const std::string& path, FileOps& ops = systemFileOps());

}  // namespace zandrel
