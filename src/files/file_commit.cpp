#include "files/file_commit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <random>
#include <utility>

#include "files/path_join.h"

namespace {

// Linux's own limit on symlinks followed in one lookup.
constexpr int kMaxLinkHops = 40;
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

// The name a symlink chain ends in; the path itself when it is no symlink.
// The end may not exist: a Follow target that is a dangling link is created
// where the link points.
std::string finalName(const std::string& path) {
    std::string name = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        // Any trouble looking is reported by the checks made on the name.
        if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
        std::string link(PATH_MAX, '\0');
        const ssize_t got = ::readlink(name.c_str(), link.data(), link.size());
        if (got < 0) throw FileError(path, systemReason(errno));
        link.resize(static_cast<std::size_t>(got));
        if (link.empty()) return name;
        name = link.front() == '/' ? link : joinPath(folderOf(name), link);
    }
    throw FileError(path, systemReason(ELOOP));
}

struct Target {
    std::string name;                // what is renamed over: the path, or where its links end
    std::optional<mode_t> keptBits;  // the permission bits of the file replaced
};

void checkFolder(const std::string& path, const std::string& folder) {
    auto refuse = [&](int error) {
        throw FileError(path, "folder " + folder + ": " + systemReason(error));
    };
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) refuse(errno);
    if (!S_ISDIR(st.st_mode)) refuse(ENOTDIR);
    // The effective ids decide, as they do for the rename itself.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) refuse(errno);
}

Target replaceableTarget(const std::string& path, LinkPolicy policy) {
    Target target{policy == LinkPolicy::Follow ? finalName(path) : path, std::nullopt};
    struct stat st {};
    if (::lstat(target.name.c_str(), &st) == 0) {
        const mode_t type = st.st_mode & S_IFMT;
        if (type == S_IFDIR) throw FileError(path, systemReason(EISDIR));
        if (type == S_IFIFO) throw FileError(path, "Is a named pipe (FIFO), not a file");
        if (type == S_IFCHR || type == S_IFBLK) throw FileError(path, "Is a device, not a file");
        if (type == S_IFSOCK) throw FileError(path, "Is a socket, not a file");
        if (type == S_IFREG) {
            // rename() would replace a file we may not write; refuse as
            // opening it for writing would.
            if (::faccessat(AT_FDCWD, target.name.c_str(), W_OK, AT_EACCESS) != 0)
                throw FileError(path, systemReason(errno));
            target.keptBits = st.st_mode & 07777;
        }
    } else if (errno != ENOENT) {
        throw FileError(path, systemReason(errno));
    }
    checkFolder(path, folderOf(target.name));
    return target;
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
            std::string name = target + ".";
            for (int i = 0; i < 6; ++i) name += kLetters[letter(random_)];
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

  private:
    FileOps& ops_;
    std::vector<std::string> names_;
    std::size_t renamed_ = 0;
    std::minstd_rand random_{std::random_device{}()};
};

bool writeAll(FileOps& ops, int fd, const std::string& bytes) {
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

// Writes the whole file through fd and closes it; false with errno set when
// any step fails (the descriptor is closed either way).
bool writeAndClose(FileOps& ops, int fd, const std::string& bytes,
                   const std::optional<mode_t>& keptBits) {
    // The umask applied to open() may have dropped bits of the old file.
    bool written =
        (!keptBits || ops.fchmod(fd, *keptBits) == 0) && writeAll(ops, fd, bytes) && flush(ops, fd);
    const int error = errno;
    // Retrying close after EINTR could close a descriptor another thread has
    // just been given: Linux releases it either way.
    if (ops.close(fd) != 0) return false;
    errno = error;
    return written;
}

// Makes the renames in `folder` durable.
bool flushFolder(FileOps& ops, const std::string& folder) {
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

}  // namespace

CommitError::CommitError(std::string path, const std::string& cause,
                         std::vector<std::string> replaced, const std::string& note)
    : FileError(std::move(path), commitReason(cause, replaced, note)),
      cause_(cause),
      replaced_(std::move(replaced)) {}

void FileCommit::stage(std::string path, std::string bytes, LinkPolicy policy) {
    staged_.push_back({std::move(path), std::move(bytes), policy});
}

void FileCommit::commit() {
    const std::vector<StagedFile> files = std::exchange(staged_, {});
    std::vector<Target> targets;
    try {
        for (const StagedFile& file : files)
            targets.push_back(replaceableTarget(file.path, file.policy));
    } catch (const FileError& refused) {
        throw CommitError(refused.path(), refused.reason(), {});
    }

    TemporaryFiles temporaries(ops_);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int fd = temporaries.create(targets[i].name, targets[i].keptBits.value_or(0666));
        if (fd < 0) {
            throw CommitError(files[i].path,
                              "folder " + folderOf(targets[i].name) + ": " + systemReason(errno),
                              {});
        }
        if (!writeAndClose(ops_, fd, files[i].bytes, targets[i].keptBits))
            throw CommitError(files[i].path, systemReason(errno), {});
    }

    std::vector<std::string> replaced;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (ops_.rename(temporaries.name(i).c_str(), targets[i].name.c_str()) != 0)
            throw CommitError(files[i].path, systemReason(errno), replaced);
        temporaries.markRenamed(i + 1);
        replaced.push_back(files[i].path);
    }

    std::vector<std::string> folders;
    for (const Target& target : targets) {
        const std::string folder = folderOf(target.name);
        if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
        folders.push_back(folder);
        if (!flushFolder(ops_, folder)) throw CommitError(folder, systemReason(errno), replaced);
    }
}

void checkReplaceable(const std::string& path, LinkPolicy policy) {
    replaceableTarget(path, policy);
}

void removeFile(const std::string& path, FileOps& ops) {
    if (ops.unlink(path.c_str()) != 0 && errno != ENOENT)
        throw FileError(path, systemReason(errno));
}
