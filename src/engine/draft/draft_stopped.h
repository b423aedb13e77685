#pragma once
// A draft ended by a file error once it was under way. Besides the path and
// the system's reason it says, in words for the user, what the files hold
// now ("The League File Is Unchanged", where the league before the draft is
// saved), lines joined with "\r".
#include <string>

#include "engine/draft/draft_refused.h"
#include "files/file_error.h"

namespace zandrel {

// What the files hold once the league holds the draft: its lines.
inline std::string leagueHoldsTheDraft(const std::string& backupPath) {
    return "The League File Holds The Draft\rThe League Before The Draft Is Saved As : " +
           backupPath;
}

// The same when the league is as it was and its backup has been saved.
inline std::string leagueUnchanged(const std::string& backupPath) {
    return std::string(DraftRefused::kLeagueUnchanged) +
           "\rThe League Before The Draft Is Saved As : " + backupPath;
}

class DraftStopped : public FileError {
  public:
    DraftStopped(const FileError& cause, std::string filesState)
        : FileError(cause.path(), cause.reason()), filesState_(std::move(filesState)) {}
    const std::string& filesState() const { return filesState_; }

  private:
    std::string filesState_;
};

}  // namespace zandrel
