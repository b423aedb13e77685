#include "files/backup.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "files/binary_file.h"
#include "files/file_commit.h"
#include "files/file_error.h"

namespace zandrel {

namespace {

// Far more backups than anyone keeps; the bound only stops a file system
// that claims every name is taken.
constexpr int kMaxKeptBackups = 100000;

bool holdsBytes(const std::string& path, std::int64_t size, const std::string& bytes) {
    return static_cast<std::size_t>(size) == bytes.size() && readWholeFile(path) == bytes;
}

// Renames the previous backup to the first free numbered name; returns it.
std::string keepPrevious(const std::string& bakPath, FileOps& ops) {
    for (int number = 1; number <= kMaxKeptBackups; ++number) {
        const std::string name = numberedBackupName(bakPath, number);
        struct stat st {};
        if (::lstat(name.c_str(), &st) == 0) continue;
        if (errno != ENOENT) throw FileError(name, std::strerror(errno));
        // Another program may take the name between the look and the rename.
        if (ops.renameNoReplace(bakPath.c_str(), name.c_str()) == 0) return name;
        if (errno != EEXIST) {
            throw FileError(bakPath, "cannot keep the previous backup as " + name + ": " +
                                         std::strerror(errno));
        }
    }
    throw FileError(bakPath, "no free name to keep the previous backup under");
}

}  // namespace

std::string numberedBackupName(const std::string& bakPath, int number) {
    const std::size_t slash = bakPath.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = bakPath.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart) dot = bakPath.size();
    return bakPath.substr(0, dot) + "." + std::to_string(number) + bakPath.substr(dot);
}

BackupResult writeBackup(const std::string& bakPath, const std::string& leagueBytes, FileOps& ops,
                         std::optional<mode_t> bits) {
    const ReplaceableTarget checked = ReplaceChecks().check(bakPath, LinkPolicy::Replace);
    BackupResult result{bakPath, std::nullopt};
    // Only a file there is a backup; a symlink is replaced like any other.
    if (checked.keptBits) {
        if (holdsBytes(bakPath, checked.size, leagueBytes)) return result;
        result.keptAs = keepPrevious(bakPath, ops);
    }
    // The new backup is a new file: the previous one, if any, is gone by now.
    try {
        FileCommit commit(ops);
        commit.stage(bakPath, leagueBytes, LinkPolicy::Replace, bits);
        commit.commit();
    } catch (const CommitError& failed) {
        if (!result.keptAs) throw;
        if (failed.replaced().empty() &&
            ops.renameNoReplace(result.keptAs->c_str(), bakPath.c_str()) == 0)
            throw;
        throw CommitError(failed.path(), failed.cause(), failed.replaced(),
                          "the previous backup is now " + *result.keptAs);
    }
    return result;
}

}  // namespace zandrel
