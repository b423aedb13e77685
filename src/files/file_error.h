#pragma once
// The one error type for file trouble: it carries the path and the system's
// reason, and handlers at the dispatch boundary show it in a message box.
#include <stdexcept>
#include <string>

namespace zandrel {

class FileError : public std::runtime_error {
  public:
    FileError(std::string path, std::string reason)
        : std::runtime_error(path + ": " + reason),
          path_(std::move(path)),
          reason_(std::move(reason)) {}
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string path_;
    std::string reason_;
};

}  // namespace zandrel
