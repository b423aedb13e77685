#pragma once
// The system calls that writing a file whole makes, behind one seam so that a
// test can make any one of them fail. Each is a thin wrapper: it returns what
// the call returns (-1 with errno set on failure) and retries nothing.
#include <sys/types.h>

#include <cstddef>

namespace zandrel {

class FileOps {
  public:
    virtual ~FileOps() = default;

    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* data, std::size_t n);
    virtual int fsync(int fd);
    // Asks the system to start writing the file's data to disk without
    // waiting for it; a later fsync then waits less. Failing is harmless.
    virtual void startWriteBack(int fd);
    virtual int close(int fd);
    virtual int fchmod(int fd, mode_t mode);
    virtual int rename(const char* from, const char* to);
    // rename that fails with EEXIST rather than replace an existing `to`.
    virtual int renameNoReplace(const char* from, const char* to);
    virtual int unlink(const char* path);
};

// The real calls.
FileOps& systemFileOps();

}  // namespace zandrel
