#include "files/file_commit.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <random>
#include <utility>

#include "files/commit_record.h"
#include "files/path_join.h"

namespace zandrel {

namespace {

constexpr int kTemporaryNameTries = 100;

std::string systemReason(int error) { return std::strerror(error); }

std::string listed(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& path : paths) text += (text.empty() ? "" : ", ") + path;
    return text;
}

std::string commitReason(const std::string& cause, const std::vector<std::string>& replaced,
                         const std::string& note) {
    std::string reason = cause;
    if (!replaced.empty()) reason += "; already replaced: " + listed(replaced);
    if (!note.empty()) reason += "; " + note;
    return reason;
}

// A name and what lstat says of it: its stat, or the error.
struct LookedAt {
    std::string name;
    struct stat st {};
    int error = 0;
};

LookedAt lookAt(std::string name) {
    LookedAt looked{std::move(name)};
    if (::lstat(looked.name.c_str(), &looked.st) != 0) looked.error = errno;
    return looked;
}

// The name a symlink chain ends in, as lookAt saw it; the path itself when
// it is no symlink. The end may not exist: a Follow target that is a
// dangling link is created where the link points.
LookedAt finalName(const std::string& path) { return lookAt(followLinks(path)); }

// One folder, whatever the names it was reached by: flushing one flushes it.
bool sameFolder(const FolderIdentity& a, const FolderIdentity& b) {
    return a.device == b.device && a.inode == b.inode;
}

// One folder reached through one mount, so writing into it is allowed or
// refused alike (a bind mount may be read-only where the folder is not).
bool sameFolderAndMount(const FolderIdentity& a, const FolderIdentity& b) {
    return sameFolder(a, b) && a.mount && b.mount && *a.mount == *b.mount;
}

// stat of a folder, with the mount it is reached through when the system
// tells it. False with errno set on failure.
bool identify(const std::string& folder, FolderIdentity& identity, mode_t& type) {
    struct statx sx {};
    if (::statx(AT_FDCWD, folder.c_str(), 0, STATX_TYPE | STATX_INO | STATX_MNT_ID, &sx) == 0) {
        identity.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
        identity.inode = sx.stx_ino;
        if (sx.stx_mask & STATX_MNT_ID) identity.mount = sx.stx_mnt_id;
        type = sx.stx_mode & S_IFMT;
        return true;
    }
    // A kernel, or a sandbox, without statx.
    if (errno != ENOSYS && errno != EPERM) return false;
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return false;
    identity.device = st.st_dev;
    identity.inode = st.st_ino;
    type = st.st_mode & S_IFMT;
    return true;
}

// The process in a temporary file's name tells one left by a process that
// was killed from one being written.
constexpr std::size_t kTemporaryLetters = 6;

std::string temporaryPrefix(const std::string& target, pid_t maker) {
    return target + kTemporaryMark + std::to_string(maker) + "-";
}

bool isLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The process that made the temporary file `name` of the file named
// `target` (both without their folder), or 0 when `name` is no such file.
pid_t makerAfterMark(const std::string& name, std::size_t start) {
    if (name.size() <= start + kTemporaryLetters + 1) return 0;
    const std::size_t dash = name.size() - kTemporaryLetters - 1;
    if (name[dash] != '-' || dash == start || dash - start > 9) return 0;
    pid_t maker = 0;
    for (std::size_t i = start; i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        maker = maker * 10 + (name[i] - '0');
    }
    for (std::size_t i = dash + 1; i < name.size(); ++i)
        if (!isLetterOrDigit(name[i])) return 0;
    return maker;
}

pid_t temporaryMaker(const std::string& target, const std::string& name) {
    const std::string start = target + kTemporaryMark;
    if (name.compare(0, start.size(), start)) return 0;
    return makerAfterMark(name, start.size());
}

// The temporary files of one commit: removed when the commit ends, except
// those renamed over their targets by then.
class TemporaryFiles {
  public:
    explicit TemporaryFiles(FileOps& ops) : ops_(ops) {}
    ~TemporaryFiles() {
        for (std::size_t i = renamed_; i < names_.size(); ++i) ops_.unlink(names_[i].c_str());
    }
    TemporaryFiles(const TemporaryFiles&) = delete;
    TemporaryFiles& operator=(const TemporaryFiles&) = delete;

    // Creates a new file beside `target` under a name nobody else has;
    // returns its descriptor, or -1 with errno set.
    int create(const std::string& target, mode_t mode) {
        static constexpr char kLetters[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
        for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
            std::string name = temporaryPrefix(target, self_);
            for (std::size_t i = 0; i < kTemporaryLetters; ++i) name += kLetters[letter(random_)];
            int fd;
            do {
                fd = ops_.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            } while (fd < 0 && errno == EINTR);
            if (fd >= 0) {
                names_.push_back(std::move(name));
                return fd;
            }
            if (errno != EEXIST) return -1;
        }
        errno = EEXIST;
        return -1;
    }

    const std::string& name(std::size_t i) const { return names_[i]; }
    // The first n files have been renamed away and are no longer ours.
    void markRenamed(std::size_t n) { renamed_ = n; }
    // Every file is left where it is, for the commit record to finish.
    void keepAll() { renamed_ = names_.size(); }
    pid_t self() const { return self_; }

  private:
    FileOps& ops_;
    std::vector<std::string> names_;
    std::size_t renamed_ = 0;
    std::minstd_rand random_{std::random_device{}()};
    pid_t self_ = ::getpid();
};

bool writeAll(FileOps& ops, int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t done = ops.write(fd, data, left);
        if (done < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (done == 0) {
            errno = EIO;
            return false;
        }
        data += done;
        left -= static_cast<std::size_t>(done);
    }
    return true;
}

bool flush(FileOps& ops, int fd) {
    int result;
    do {
        result = ops.fsync(fd);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// The permission bits that a file created in a folder was seen to have
// after asking for them all.
struct GrantedBits {
    FolderIdentity folder;
    mode_t bits;
};

// The bits that fchmod must give the new file at fd, if any. A create keeps
// the permission bits asked for but those the umask, or a default ACL of the
// folder, takes away: the same ones for every file one commit makes in one
// folder. So what one new file there was seen to keep vouches for the files
// after it, and one look settles them all.
std::optional<mode_t> bitsToSet(int fd, const ReplaceableTarget& target,
                                const std::optional<mode_t>& asked,
                                std::vector<GrantedBits>& granted) {
    if (!asked && !target.keptBits) return std::nullopt;
    const mode_t bits = asked ? *asked : *target.keptBits;
    // A create may drop the set-id bits on rules of its own.
    if ((bits & 07000) != 0) return bits;
    for (const GrantedBits& seen : granted)
        if (sameFolder(seen.folder, target.folder) && (bits & ~seen.bits) == 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return bits;
    const mode_t given = st.st_mode & 0777;
    granted.push_back({target.folder, given});
    if (given == bits) return std::nullopt;
    return bits;
}

// Gives the new file at fd what the file it replaces has beside its bytes
// and bits: its extended attributes (an access list among them) and its
// owner and group. Each only where the file system keeps it and the
// process may set it: the draft is written either way. True when anything
// was given, after which the new file's bits must be set whatever they are.
bool keepAttributes(const ReplaceableTarget& target, int fd) {
    bool given = false;
    const char* name = target.name.c_str();
    const ssize_t room = ::llistxattr(name, nullptr, 0);
    if (room > 0) {
        std::string names(static_cast<std::size_t>(room), '\0');
        const ssize_t got = ::llistxattr(name, names.data(), names.size());
        names.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        // The names, each ended by a NUL.
        for (std::size_t at = 0, end; (end = names.find('\0', at)) != std::string::npos;
             at = end + 1) {
            const char* attribute = names.c_str() + at;
            const ssize_t size = ::lgetxattr(name, attribute, nullptr, 0);
            if (size < 0) continue;
            std::string value(static_cast<std::size_t>(size), '\0');
            const ssize_t read = ::lgetxattr(name, attribute, value.data(), value.size());
            if (read < 0) continue;
            if (::fsetxattr(fd, attribute, value.data(), static_cast<std::size_t>(read), 0) == 0)
                given = true;
        }
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (st.st_uid != target.owner || st.st_gid != target.group)) {
        // Only the owner and group the process may give: a user may give
        // a group of his own, root anything.
        if (::fchown(fd, target.owner, target.group) == 0 ||
            ::fchown(fd, static_cast<uid_t>(-1), target.group) == 0)
            given = true;
    }
    return given;
}

// The descriptors of a commit's new files, closed when the commit ends.
class OpenFiles {
  public:
    explicit OpenFiles(FileOps& ops) : ops_(ops) {}
    ~OpenFiles() {
        for (int fd : fds_)
            if (fd >= 0) ops_.close(fd);
    }
    OpenFiles(const OpenFiles&) = delete;
    OpenFiles& operator=(const OpenFiles&) = delete;

    void add(int fd) { fds_.push_back(fd); }
    int fd(std::size_t i) const { return fds_[i]; }
    // Closes file i; false with errno set when the close fails.
    bool close(std::size_t i) {
        const int fd = std::exchange(fds_[i], -1);
        // Retrying close after EINTR could close a descriptor another thread
        // has just been given: Linux releases it either way.
        return ops_.close(fd) == 0;
    }

  private:
    FileOps& ops_;
    std::vector<int> fds_;
};

}  // namespace

bool flushFolderOf(const std::string& folder, FileOps& ops) {
    int fd;
    do {
        fd = ops.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    // Some file systems cannot flush a folder at all (EINVAL); the renames
    // are then as durable as that file system makes them.
    bool flushed = flush(ops, fd) || errno == EINVAL;
    const int error = errno;
    if (ops.close(fd) != 0) return false;
    errno = error;
    return flushed;
}

pid_t temporaryMakerOf(const std::string& afterMark) { return makerAfterMark(afterMark, 0); }

std::string resolvedPath(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    char* folder = ::realpath(folderOf(path).c_str(), nullptr);
    if (folder == nullptr) return path;
    std::string full = joinPath(folder, name);
    ::free(folder);
    return full;
}

CommitError::CommitError(std::string path, const std::string& cause,
                         std::vector<std::string> replaced, const std::string& note)
    : FileError(std::move(path), commitReason(cause, replaced, note)),
      cause_(cause),
      replaced_(std::move(replaced)) {}

FolderIdentity ReplaceChecks::checkFolder(const std::string& path, const std::string& folder) {
    for (const Folder& seen : checked_)
        if (seen.path == folder) return seen.identity;
    auto refuse = [&](int error) {
        throw FileError(path, "folder " + folder + ": " + systemReason(error));
    };
    FolderIdentity identity;
    mode_t type = 0;
    if (!identify(folder, identity, type)) refuse(errno);
    if (type != S_IFDIR) refuse(ENOTDIR);
    const bool allowed = std::any_of(checked_.begin(), checked_.end(), [&](const Folder& seen) {
        return sameFolderAndMount(seen.identity, identity);
    });
    // The effective ids decide, as they do for the rename itself.
    if (!allowed && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        refuse(errno);
    checked_.push_back({folder, identity});
    return identity;
}

ReplaceableTarget ReplaceChecks::check(const std::string& path, LinkPolicy policy) {
    const LookedAt looked = policy == LinkPolicy::Follow ? finalName(path) : lookAt(path);
    ReplaceableTarget target;
    target.name = looked.name;
    if (looked.error == 0) {
        const mode_t type = looked.st.st_mode & S_IFMT;
        if (type == S_IFDIR) throw FileError(path, systemReason(EISDIR));
        if (type == S_IFIFO) throw FileError(path, "Is a named pipe (FIFO), not a file");
        if (type == S_IFCHR || type == S_IFBLK) throw FileError(path, "Is a device, not a file");
        if (type == S_IFSOCK) throw FileError(path, "Is a socket, not a file");
        if (type == S_IFREG) {
            // rename() would replace a file we may not write; refuse as
            // opening it for writing would.
            if (::faccessat(AT_FDCWD, target.name.c_str(), W_OK, AT_EACCESS) != 0)
                throw FileError(path, systemReason(errno));
            target.keptBits = looked.st.st_mode & 07777;
            target.size = static_cast<std::int64_t>(looked.st.st_size);
            target.owner = looked.st.st_uid;
            target.group = looked.st.st_gid;
        }
        target.present = true;
    } else if (looked.error != ENOENT) {
        throw FileError(path, systemReason(looked.error));
    }
    target.folder = checkFolder(path, folderOf(target.name));
    return target;
}

void FileSink::send() {
    if (buffer_.empty()) return;
    if (!writeAll(ops_, fd_, buffer_)) throw CommitError(path_, systemReason(errno), {});
    buffer_.clear();
}

void FileSink::sendAsTheyAre(std::string_view bytes) {
    send();
    if (!writeAll(ops_, fd_, bytes)) throw CommitError(path_, systemReason(errno), {});
}

void FileCommit::stage(std::string path, std::string bytes, LinkPolicy policy,
                       std::optional<mode_t> bits, bool namedByUser) {
    staged_.push_back({std::move(path), std::move(bytes), {}, policy, bits, namedByUser});
}

void FileCommit::stage(std::string path, FileWriter write, LinkPolicy policy,
                       std::optional<mode_t> bits, bool namedByUser) {
    staged_.push_back({std::move(path), {}, std::move(write), policy, bits, namedByUser});
}

void FileCommit::commit() {
    const std::vector<StagedFile> files = std::exchange(staged_, {});
    const std::string recordPath = std::exchange(recordPath_, {});
    std::vector<ReplaceableTarget> targets;
    try {
        ReplaceChecks checks;
        for (const StagedFile& file : files)
            targets.push_back(checks.check(file.path, file.policy));
        if (!recordPath.empty()) checks.check(recordPath, LinkPolicy::Replace);
    } catch (const FileError& refused) {
        throw CommitError(refused.path(), refused.reason(), {});
    }

    // Every file is written and its write-back started before the first
    // is flushed, so the disk writes them all at once rather than one
    // after another.
    TemporaryFiles temporaries(ops_);
    OpenFiles open(ops_);
    std::vector<GrantedBits> granted;
    // The one buffer of the files made by writers: a piece of each in turn.
    std::string piece;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int fd = temporaries.create(
            targets[i].name, files[i].bits.value_or(targets[i].keptBits.value_or(0666)));
        if (fd < 0) {
            throw CommitError(files[i].path,
                              "folder " + folderOf(targets[i].name) + ": " + systemReason(errno),
                              {});
        }
        open.add(fd);
        // The new file has the target's bits, less any the create dropped.
        const bool replacesAFile = targets[i].keptBits.has_value();
        const bool attributesKept = replacesAFile && keepAttributes(targets[i], fd);
        const std::optional<mode_t> bits = attributesKept
                                               ? files[i].bits.value_or(*targets[i].keptBits)
                                               : bitsToSet(fd, targets[i], files[i].bits, granted);
        if ((bits && ops_.fchmod(fd, *bits) != 0) || !writeAll(ops_, fd, files[i].bytes))
            throw CommitError(files[i].path, systemReason(errno), {});
        if (files[i].write) {
            piece.clear();
            FileSink sink(ops_, fd, files[i].path, piece);
            files[i].write(sink);
            sink.send();
        }
        ops_.startWriteBack(fd);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const bool flushed = flush(ops_, open.fd(i));
        const int error = errno;
        if (!open.close(i)) throw CommitError(files[i].path, systemReason(errno), {});
        if (!flushed) throw CommitError(files[i].path, systemReason(error), {});
    }

    // From here the record, once written, is the commit: whatever stops this
    // program, the next one to open the files renames what is left.
    if (!recordPath.empty()) {
        std::vector<CommitRecordFile> named;
        for (std::size_t i = 0; i < files.size(); ++i)
            named.push_back({resolvedPath(targets[i].name), resolvedPath(temporaries.name(i)),
                             files[i].namedByUser});
        writeRecord(recordPath, encodeCommitRecord(named));
    }
    const std::string finishedLater =
        recordPath.empty() ? ""
                           : "the rest are renamed from " + recordPath + " when it is next opened";

    std::vector<std::string> replaced;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto renamed = [&] {
            return ops_.rename(temporaries.name(i).c_str(), targets[i].name.c_str()) == 0;
        };
        if (!renamed()) {
            const int error = errno;
            // Before the first rename the commit can still be taken back:
            // every target is as it was.
            if (!recordPath.empty() && i == 0 && ops_.unlink(recordPath.c_str()) == 0)
                throw CommitError(files[i].path, systemReason(error), replaced);
            if (recordPath.empty()) throw CommitError(files[i].path, systemReason(error), replaced);
            // After it the commit only goes forward: this program tries once
            // more, as the next one would, and leaves the rest to the next
            // one when that fails too.
            if (!renamed()) {
                temporaries.keepAll();
                throw CommitError(files[i].path, systemReason(error), replaced, finishedLater);
            }
        }
        temporaries.markRenamed(i + 1);
        replaced.push_back(files[i].path);
    }

    // Each folder once, though its names differ ("." and the working
    // directory's full path, say).
    std::vector<const ReplaceableTarget*> flushed;
    for (const ReplaceableTarget& target : targets) {
        const std::string folder = folderOf(target.name);
        const bool done = std::any_of(flushed.begin(), flushed.end(), [&](const auto* other) {
            return folderOf(other->name) == folder || sameFolder(other->folder, target.folder);
        });
        if (done) continue;
        flushed.push_back(&target);
        if (!flushFolderOf(folder, ops_)) {
            const int error = errno;
            // Every file is in place: the record has nothing left to finish.
            if (!recordPath.empty()) ops_.unlink(recordPath.c_str());
            throw CommitError(folder, systemReason(error), replaced);
        }
    }
    // A record that cannot be removed names no file left to rename: the next
    // program to open the files removes it.
    if (!recordPath.empty()) ops_.unlink(recordPath.c_str());
}

void FileCommit::writeRecord(const std::string& recordPath, const std::string& bytes) {
    TemporaryFiles temporary(ops_);
    OpenFiles open(ops_);
    const int fd = temporary.create(recordPath, 0600);
    const auto fail = [&](int error) { throw CommitError(recordPath, systemReason(error), {}); };
    if (fd < 0) fail(errno);
    open.add(fd);
    if (!writeAll(ops_, fd, bytes)) fail(errno);
    const bool flushed = flush(ops_, fd);
    const int error = errno;
    if (!open.close(0)) fail(errno);
    if (!flushed) fail(error);
    if (ops_.rename(temporary.name(0).c_str(), recordPath.c_str()) != 0) fail(errno);
    temporary.markRenamed(1);
    if (!flushFolderOf(folderOf(recordPath), ops_)) {
        const int failed = errno;
        // Not known to be on disk: the commit is not begun.
        ops_.unlink(recordPath.c_str());
        fail(failed);
    }
}

void checkReplaceable(const std::string& path, LinkPolicy policy) {
    ReplaceChecks().check(path, policy);
}

void removeFile(const std::string& path, FileOps& ops) {
    if (ops.unlink(path.c_str()) != 0 && errno != ENOENT)
        throw FileError(path, systemReason(errno));
}

std::vector<std::string> removeLeftTemporaries(const std::vector<std::string>& targets,
                                               FileOps& ops) {
    std::vector<std::string> removed;
    const pid_t self = ::getpid();
    // Each folder is read once, for every target in it, whether it is
    // named from the working directory or from the root.
    std::string here;
    auto folderKey = [&](const std::string& target) {
        std::string folder = folderOf(target);
        if (folder.front() == '/') return folder;
        if (here.empty()) {
            std::string cwd(PATH_MAX, '\0');
            if (::getcwd(cwd.data(), cwd.size()) == nullptr) return folder;
            here = cwd.c_str();
        }
        return folder == "." ? here : joinPath(here, folder);
    };
    std::vector<std::string> folders;
    for (const std::string& target : targets)
        if (std::find(folders.begin(), folders.end(), folderKey(target)) == folders.end())
            folders.push_back(folderKey(target));
    for (const std::string& folder : folders) {
        std::vector<std::string> names;
        for (const std::string& target : targets) {
            if (folderKey(target) != folder) continue;
            const std::size_t slash = target.find_last_of('/');
            names.push_back(slash == std::string::npos ? target : target.substr(slash + 1));
        }
        DIR* dir = ::opendir(folder.c_str());
        if (dir == nullptr) continue;
        std::vector<std::string> found;
        while (const dirent* entry = ::readdir(dir)) {
            for (const std::string& name : names) {
                const pid_t maker = temporaryMaker(name, entry->d_name);
                if (maker == 0) continue;
                // Made by this process (a killed one had its number before)
                // or by one that has ended: nobody is writing it.
                if (maker == self || (::kill(maker, 0) != 0 && errno == ESRCH))
                    found.push_back(joinPath(folder, entry->d_name));
                break;
            }
        }
        ::closedir(dir);
        for (const std::string& left : found) {
            struct stat st {};
            // Only what a commit makes: a file of this user's.
            if (::lstat(left.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
                continue;
            if (ops.unlink(left.c_str()) == 0) removed.push_back(left);
        }
    }
    return removed;
}

}  // namespace zandrel
