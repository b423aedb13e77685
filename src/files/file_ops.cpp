#include "files/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace zandrel {

int FileOps::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

ssize_t FileOps::write(int fd, const void* data, std::size_t n) { return ::write(fd, data, n); }

int FileOps::fsync(int fd) { return ::fsync(fd); }

void FileOps::startWriteBack(int fd) { ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE); }

int FileOps::close(int fd) { return ::close(fd); }

int FileOps::fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }

int FileOps::rename(const char* from, const char* to) { return ::rename(from, to); }

int FileOps::renameNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // The file system cannot rename without replacing (or the kernel is too
    // old): a hard link is refused just as well when `to` exists.
    if (::link(from, to) != 0) return -1;
    if (::unlink(from) == 0) return 0;
    const int error = errno;
    ::unlink(to);
    errno = error;
    return -1;
}

int FileOps::unlink(const char* path) { return ::unlink(path); }

FileOps& systemFileOps() {
    static FileOps system;
    return system;
}

}  // namespace zandrel
