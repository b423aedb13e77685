#pragma once
// A file that grows one record at a time, each record on disk before the
// call returns (a journal): appended, then flushed. A record is one write of
// a whole line, so a crash leaves at most a torn last line, which a reader
// ignores and the next open cuts off.
#include <string>

#include "files/file_ops.h"

namespace zandrel {

class AppendFile {
  public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Opens an existing file for appending; FileError when it cannot be. A
    // last line without its line end (an append cut short) is cut off
    // first, and the cut flushed to disk, so the next record is a line of
    // its own.
    void open(const std::string& path, FileOps& ops = systemFileOps());
    // Appends the bytes and flushes them to disk; FileError on any failure.
    void append(const std::string& bytes);
    // Closes the file; FileError when the close reports an error.
    void close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

  private:
    FileOps* ops_ = nullptr;
    int fd_ = -1;
    std::string path_;
};

}  // namespace zandrel
