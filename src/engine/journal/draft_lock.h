#pragma once
// The lock a draft holds on its league from its first read of the league to
// its last write, so that two programs never draft one league at once (nor
// resume, or start over, one journal). It is an advisory lock on the
// league's lock file (the league's name with ".LCK", beside the file the
// league's path names, links followed, as the journal is), which the
// program that holds it removes as it lets go. Reading the league (the
// roster and team listings) takes no lock.
#include <string>
#include <vector>

#include "files/file_ops.h"
#include "files/lock_file.h"

namespace zandrel {

class DraftRun;

// "X/NAME.LGE" gives "X/NAME.LCK", X the folder where the path's links end.
std::string lockPathFor(const std::string& leaguePath);

class DraftLock {
  public:
    static constexpr const char* kBusy = "This League Is Being Drafted By Another Program";

    // Takes the lock of the league at leaguePath, letting go of any other
    // held before (one already held for this league is kept). DraftRefused (Busy) when another
    // program holds it, with nothing written; FileError when the lock file cannot be opened.
    void take(const std::string& leaguePath);
    void release() { file_.release(); }
    bool held() const { return file_.held(); }

  private:
    LockFile file_;
    std::string lockPath_;  // of the league whose lock is held
};

// Removes the temporary files that commits of the run's files (the league,
// its backup and evaluation file, PICKS.TXT and PICKS.CSV) and of `others`
// (each replaced, not followed) left when their process was killed before
// the end. For the holder of the league's lock, before the run's prepare().
void removeDraftTemporaries(const DraftRun& run, std::vector<std::string> others = {},
                            FileOps& files = systemFileOps());

}  // namespace zandrel
