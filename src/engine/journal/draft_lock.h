#pragma once
// The lock a draft holds on its league from its first read of the league to
// its last write, so that two programs never draft one league at once (nor
// resume, or start over, one journal). It is an advisory lock on the
// league's lock file (the league's name with ".LCK", beside the file the
// league's path names, links followed, as the journal is), which the
// program that holds it removes as it lets go; and on the league file
// itself, which its hard links share. Reading the league (the
// roster and team listings) takes no lock.
#include <string>

#include "files/lock_file.h"

namespace zandrel {

class DraftLock {
  public:
    static constexpr const char* kBusy = "This League Is Being Drafted By Another Program";

    // Takes the lock of the league at leaguePath, letting go of any other
    // held before (one already held for this league is kept). DraftRefused (Busy) when another
    // program holds it, with nothing written; FileError when the lock file cannot be opened.
    void take(const std::string& leaguePath);
    void release() {
        league_.release();
        file_.release();
    }
    bool held() const { return file_.held(); }

  private:
    LockFile file_;
    FileItselfLock league_;  // the league file itself, for its hard links
    std::string lockPath_;   // of the league whose lock is held
};

}  // namespace zandrel
