/*
 * Compares a command's files pair by pair before writing, and sends stream exports straight to
 * where they lead. checkDistinctFiles gives each file that is not a stream an identity and throws
 * on a match that involves a written file. isStreamExport makes that choice, and it is also the
 * test to make before writeStreamExport, which opens without creating or truncating.
 */
#include "cli/base/command_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "cli/base/draft_options.h"
#include "files/file_error.h"

namespace zandrel {

namespace fs = std::filesystem;

namespace {

// What a name is to the system: a file's device and inode when the name
// leads to one, its full path otherwise.
struct FileIdentity {
    // Set when stat succeeds, and path then stays empty; otherwise path alone carries the
    // identity.
    std::optional<std::pair<dev_t, ino_t>> node;
    std::string path;
};

FileIdentity identityOf(const std::string& path) {
    FileIdentity identity;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        identity.node = std::pair{st.st_dev, st.st_ino};
        return identity;
    }
    std::error_code error;
    const fs::path full = fs::weakly_canonical(fs::absolute(path, error), error);
    // When links cannot be resolved, "." and ".." are still folded by text alone, so "a/../b" and
    // "b" compare equal.
    identity.path = error ? fs::absolute(path).lexically_normal().string() : full.string();
    return identity;
}

bool sameFile(const FileIdentity& a, const FileIdentity& b) {
    // If just one side has a node, the optionals differ and the answer is false, without comparing
    // a filled path to an empty one.
    if (a.node || b.node) return a.node == b.node;
    return a.path == b.path;
}

bool isStreamType(mode_t mode) {
    return S_ISCHR(mode) || S_ISFIFO(mode) || S_ISSOCK(mode) || S_ISBLK(mode);
}

// The file standard output writes to, when it is a regular file and `path`
// leads to it too (/dev/stdout, /proc/self/fd/1 with output redirected).
bool isStandardOutputsFile(const struct stat& named) {
    struct stat standard {};
    return ::fstat(STDOUT_FILENO, &standard) == 0 && standard.st_dev == named.st_dev &&
           standard.st_ino == named.st_ino;
}

}  // namespace

void checkDistinctFiles(const std::vector<CommandFile>& files) {
    std::vector<std::optional<FileIdentity>> identities;
    for (const CommandFile& file : files)
        identities.push_back(isStreamExport(file.path) ? std::nullopt
                                                       : std::optional(identityOf(file.path)));
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            // Two files that are only read may be the same one; a single written side is enough to
            // go on.
            if (!files[i].written && !files[j].written) continue;
            if (!identities[i] || !identities[j]) continue;
            if (!sameFile(*identities[i], *identities[j])) continue;
            throw UsageError(files[j].role + " " + files[j].path + " is the same file as " +
                             files[i].role + " " + files[i].path);
        }
    }
}

bool isStreamExport(const std::string& path) {
    if (path == "-") return true;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return isStreamType(st.st_mode) || isStandardOutputsFile(st);
}

void writeStreamExport(const std::string& path, const std::string& bytes, std::ostream& out) {
    struct stat st {};
    if (path == "-" || (::stat(path.c_str(), &st) == 0 && isStandardOutputsFile(st))) {
        out << bytes << std::flush;
        if (!out) throw FileError(path == "-" ? "standard output" : path, "cannot be written");
        return;
    }
    // No O_CREAT, so a name that has vanished since the check fails instead of becoming a new
    // file. O_NOCTTY keeps a terminal named here from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw FileError(path, std::strerror(errno));
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t done = ::write(fd, data, left);
        // A signal that arrives before any byte is written is no failure; the same bytes are tried
        // again.
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            // errno is saved before close can overwrite it. A write of 0 bytes sets no errno, so
            // it is reported as EIO rather than looping forever.
            const int error = done < 0 ? errno : EIO;
            ::close(fd);
            throw FileError(path, std::strerror(error));
        }
        // A pipe may take part of the data: of 10 bytes with 4 written, data moves on 4 and left
        // becomes 6.
        data += done;
        left -= static_cast<std::size_t>(done);
    }
    // Some write errors surface only at close, so its result counts as well.
    if (::close(fd) != 0) throw FileError(path, std::strerror(errno));
}

}  // namespace zandrel
