#pragma once
// A file that grows one record at a time, each record on disk before the
// call returns (a journal): appended, then flushed. A record may also be
// appended now and flushed later, with the next record or by flush(): readers
// see it at once, and the caller keeps its effects from being seen by anyone
// until it is on disk. A record is one write of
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
    // Appends the bytes without waiting for the disk: they are flushed with
    // the next append or flush. FileError on a failed write.
    void appendUnflushed(const std::string& bytes);
    // Puts every record appended so far on disk; FileError when it cannot
    // be, and from then on every call fails alike (after a failed flush the
    // system may have dropped the records, so no later flush says they are
    // on disk).
    void flush();
    // Records appended and not yet flushed.
    bool unflushed() const { return unflushed_; }
    // Flushes what is unflushed, then closes the file; FileError when either
    // reports an error.
    void close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

  private:
    FileOps* ops_ = nullptr;
    int fd_ = -1;
    std::string path_;
    bool unflushed_ = false;
    std::string failed_;  // why a flush failed; every later call fails alike
};

}  // namespace zandrel
