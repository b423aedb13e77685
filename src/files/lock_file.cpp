#include "files/lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/file_error.h"

namespace zandrel {

namespace {

// Each try loses only to a holder that removed the file just then.
constexpr int kTries = 100;

int openFile(const std::string& path, int flags) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// True when the lock is had, false when another holds it; FileError on
// anything else. fd is closed unless the lock is had.
bool lockOrClose(int fd, const std::string& path) {
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return true;
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return false;
    throw FileError(path, std::strerror(error));
}

bool cannotCreateIn(int error) { return error == EACCES || error == EPERM || error == EROFS; }

}  // namespace

bool LockFile::take(const std::string& lockPath, const std::string& fallback) {
    release();
    for (int attempt = 0; attempt < kTries; ++attempt) {
        // Read only: a lock needs no more, and whoever may read the file
        // may take it.
        const int fd = openFile(lockPath, O_RDONLY | O_CREAT | O_NOFOLLOW);
        if (fd < 0) {
            const int error = errno;
            struct stat st {};
            const bool exists = ::lstat(lockPath.c_str(), &st) == 0;
            if (!cannotCreateIn(error) || exists) throw FileError(lockPath, std::strerror(error));
            const int other = openFile(fallback, O_RDONLY);
            if (other < 0) throw FileError(fallback, std::strerror(errno));
            if (!lockOrClose(other, fallback)) return false;
            fd_ = other;
            path_ = fallback;
            removeOnRelease_ = false;
            return true;
        }
        if (!lockOrClose(fd, lockPath)) return false;
        // A holder removes the file before it lets go: the lock is this
        // program's only if the name still is the file locked.
        struct stat locked {};
        struct stat named {};
        if (::fstat(fd, &locked) == 0 && ::lstat(lockPath.c_str(), &named) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
            fd_ = fd;
            path_ = lockPath;
            removeOnRelease_ = true;
            return true;
        }
        ::close(fd);
    }
    throw FileError(lockPath, "the lock file was replaced on every try");
}

void LockFile::release() {
    if (fd_ < 0) return;
    if (removeOnRelease_) ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

bool FileItselfLock::take(const std::string& path) {
    release();
    const int fd = openFile(path, O_RDONLY);
    if (fd < 0) return true;
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        return error != EWOULDBLOCK;
    }
    fd_ = fd;
    return true;
}

void FileItselfLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

void FolderLock::wait(const std::string& folder) {
    release();
    const int fd = openFile(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0) throw FileError(folder, std::strerror(errno));
    int result;
    do {
        result = ::flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        throw FileError(folder, std::strerror(error));
    }
    fd_ = fd;
}

void FolderLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace zandrel
