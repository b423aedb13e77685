#pragma once
// A draft ended by a file error once it was under way. Besides the path and
// the system's reason it says, in words for the user, what the files hold
// now ("The League File Is Unchanged", where the league before the draft is
// saved), lines joined with "\r".
#include <string>

#include "files/file_error.h"

class DraftStopped : public FileError {
  public:
    DraftStopped(const FileError& cause, std::string filesState)
        : FileError(cause.path(), cause.reason()), filesState_(std::move(filesState)) {}
    const std::string& filesState() const { return filesState_; }

  private:
    std::string filesState_;
};
