#pragma once
// The .BAK copy of a league, written before a draft first replaces the
// league. A backup already there with other bytes is kept under a numbered
// name, so no backup is ever lost.
#include <sys/types.h>

#include <optional>
#include <string>

#include "files/file_commit.h"
#include "files/file_ops.h"

namespace zandrel {

struct BackupResult {
    std::string path;                   // the backup, holding the league's bytes
    std::optional<std::string> keptAs;  // the name the previous, different backup now has
};

// Writes leagueBytes whole to bakPath, a symlink there replaced, never
// followed. A file at bakPath with other bytes is first renamed, never over
// anything, to the lowest free numbered name (numberedBackupName with 1, 2,
// ...); one with the same bytes is left as it is. Throws FileError: on a
// failure before the new backup is in place the previous one is put back,
// and when it cannot be the message says where it now is.
// The new backup takes `bits` when given (the league's), else 0666 less
// the umask.
BackupResult writeBackup(const std::string& bakPath, const std::string& leagueBytes,
                         FileOps& ops = systemFileOps(), std::optional<mode_t> bits = std::nullopt);

// "X/NAME.BAK" with 2 gives "X/NAME.2.BAK": the number goes before the last
// extension of the file's name, or at the end when it has none.
std::string numberedBackupName(const std::string& bakPath, int number);

}  // namespace zandrel
