#pragma once
// An exclusive advisory lock (flock) that one program holds on a small file
// beside what it guards, so that a second program finds it held at once
// rather than waiting. The lock goes with the process: a program that is
// killed leaves at most the empty file, which the next one takes over.
#include <string>

namespace zandrel {

class LockFile {
  public:
    LockFile() = default;
    ~LockFile() { release(); }
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Takes the lock of the file at lockPath, made empty when missing (a
    // symlink there is refused, never followed). Where the folder cannot
    // hold a new file (not writable, or a read-only file system) the lock is
    // taken on `fallback` itself, which nothing can rename away in such a
    // folder. False when another program holds it; FileError when neither
    // file can be opened. Releases any lock held before.
    bool take(const std::string& lockPath, const std::string& fallback);
    // Removes the lock file, still holding it, and lets go; nothing when no
    // lock is held.
    void release();
    bool held() const { return fd_ >= 0; }
    // The file locked, once held.
    const std::string& path() const { return path_; }

  private:
    int fd_ = -1;
    std::string path_;
    bool removeOnRelease_ = false;
};

// An exclusive advisory lock (flock) of a file itself, not waited for:
// whatever name the file is reached by (a hard link among them), the lock is
// one. Nothing is made or removed for it.
class FileItselfLock {
  public:
    FileItselfLock() = default;
    ~FileItselfLock() { release(); }
    FileItselfLock(const FileItselfLock&) = delete;
    FileItselfLock& operator=(const FileItselfLock&) = delete;

    // False when another program holds the lock of the file at `path`; true
    // when it is this program's now, or when there is no file there to lock
    // (or none that may be read: what reads it tells why). Releases any lock
    // held before.
    bool take(const std::string& path);
    void release();

  private:
    int fd_ = -1;
};

// An exclusive advisory lock (flock) of a folder itself, waited for: the
// files of one folder that several programs write as a set (the report pair
// of a working directory) are renamed into place by one program at a time.
// No file is made for it, so a read-only folder can be locked too.
class FolderLock {
  public:
    FolderLock() = default;
    ~FolderLock() { release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

    // Waits until the lock of `folder` is this program's; FileError when the
    // folder cannot be opened. Releases any lock held before.
    void wait(const std::string& folder);
    void release();

  private:
    int fd_ = -1;
};

}  // namespace zandrel
