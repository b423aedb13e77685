#include "files/binary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "files/file_commit.h"
#include "files/file_error.h"

namespace zandrel {

namespace {

// The caller passes errno as a value, so nothing done while building the exception can change the
// reason reported.
[[noreturn]] void fail(const std::string& path, int error) {
    throw FileError(path, std::strerror(error));
}

// Returns the file's size.
std::int64_t requireRegularFile(int fd, const std::string& path) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) fail(path, errno);
    // Opening a folder read-only succeeds, so Mode::Read depends on this check to refuse one.
    if (S_ISDIR(st.st_mode)) fail(path, EISDIR);
    if (!S_ISREG(st.st_mode)) throw FileError(path, "Not a regular file");
    return static_cast<std::int64_t>(st.st_size);
}

// Carries on after a partial write: of 10 bytes at 100, if 4 are taken, the next call writes 6 at
// 104.
void writeAll(int fd, const std::string& path, const char* data, std::size_t n, off_t pos) {
    while (n > 0) {
        ssize_t done = ::pwrite(fd, data, n, pos);
        if (done < 0) {
            if (errno == EINTR) continue;
            fail(path, errno);
        }
        // No progress without an error would otherwise repeat this loop forever.
        if (done == 0) fail(path, EIO);
        data += done;
        n -= static_cast<std::size_t>(done);
        pos += done;
    }
}

}  // namespace

BinaryFile::~BinaryFile() { close(); }

// The source is left with -1, so its destructor closes nothing and the descriptor has one owner.
BinaryFile::BinaryFile(BinaryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      sizeAtOpen_(other.sizeAtOpen_) {}

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
    // Without this test, moving an object onto itself would close its own descriptor.
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        sizeAtOpen_ = other.sizeAtOpen_;
    }
    return *this;
}

// The old file is closed first, so a failed open leaves the object closed. The members are set
// only once every check has passed.
void BinaryFile::open(const std::string& path, Mode mode) {
    close();
    int flags = O_CLOEXEC;
    switch (mode) {
        case Mode::Read:
            flags |= O_RDONLY;
            break;
        case Mode::ReadWrite:
            flags |= O_RDWR;
            break;
        case Mode::Create:
            flags |= O_RDWR | O_CREAT;
            break;
        case Mode::Truncate:
            flags |= O_RDWR | O_CREAT;  // emptied only once we know it is a file
            break;
    }
    // O_NONBLOCK keeps a FIFO given by mistake from hanging the open; it is
    // refused right after as not a regular file. Only regular files stay
    // open, and on them the flag changes nothing, so it is left set.
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_NONBLOCK, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) fail(path, errno);
    std::int64_t size = 0;
    try {
        size = requireRegularFile(fd, path);
        if (mode == Mode::Truncate) {
            if (::ftruncate(fd, 0) != 0) fail(path, errno);
            size = 0;
        }
    } catch (...) {
        ::close(fd);
        // The exception already holds its reason, so the close above cannot alter it.
        throw;
    }
    fd_ = fd;
    path_ = path;
    sizeAtOpen_ = size;
}

void BinaryFile::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

std::int64_t BinaryFile::size() const {
    if (fd_ < 0) fail(path_, EBADF);
    struct stat st {};
    if (::fstat(fd_, &st) != 0) fail(path_, errno);
    return static_cast<std::int64_t>(st.st_size);
}

std::size_t BinaryFile::readAt(std::int64_t pos, void* buffer, std::size_t n) const {
    if (fd_ < 0) fail(path_, EBADF);
    if (pos < 0) fail(path_, EINVAL);
    auto* out = static_cast<char*>(buffer);
    std::size_t total = 0;
    while (total < n) {
        ssize_t got = ::pread(fd_, out + total, n - total,
                              static_cast<off_t>(pos) + static_cast<off_t>(total));
        if (got < 0) {
            if (errno == EINTR) continue;
            fail(path_, errno);
        }
        // Zero bytes means the end of the file; a merely short read goes round again.
        if (got == 0) break;
        total += static_cast<std::size_t>(got);
    }
    return total;
}

void BinaryFile::readExactly(std::int64_t pos, void* buffer, std::size_t n) const {
    if (readAt(pos, buffer, n) != n) throw FileError(path_, "short read");
}

// Writing beyond the end makes the file longer. size() then reports the new length, while
// sizeAtOpen() keeps the old one.
void BinaryFile::writeAt(std::int64_t pos, const void* buffer, std::size_t n) {
    if (fd_ < 0) fail(path_, EBADF);
    if (pos < 0) fail(path_, EINVAL);
    writeAll(fd_, path_, static_cast<const char*>(buffer), n, static_cast<off_t>(pos));
}

void BinaryFile::sync() {
    if (fd_ < 0) fail(path_, EBADF);
    if (::fsync(fd_) != 0) fail(path_, errno);
}

std::string BinaryFile::readToEnd() const {
    // The size is only a hint: read until the end really comes. readAt
    // gives fewer bytes than asked for only once it has met the end.
    std::string bytes(static_cast<std::size_t>(sizeAtOpen_) + 1, '\0');
    std::size_t total = 0;
    for (;;) {
        const std::size_t asked = bytes.size() - total;
        const std::size_t got =
            readAt(static_cast<std::int64_t>(total), bytes.data() + total, asked);
        total += got;
        if (got < asked) break;
        // A file of 10 bytes at open gets an 11-byte buffer and ends in one round. Had it grown to
        // 30, the rounds would read 11, 11 and 8, with the buffer going from 11 to 22 to 44.
        bytes.resize(bytes.size() * 2);
    }
    bytes.resize(total);
    return bytes;
}

std::string readWholeFile(const std::string& path) {
    return BinaryFile(path, BinaryFile::Mode::Read).readToEnd();
}

FileWriter copyOfFile(std::string path) {
    return [path = std::move(path)](FileSink& sink) {
        const BinaryFile file(path, BinaryFile::Mode::Read);
        // Pieces of a little more than a share of the size the file had, so
        // the last one read is short: the end, found without a further read.
        const std::size_t piece =
            FileSink::itemsPerPiece(static_cast<std::size_t>(file.sizeAtOpen())) + 1;
        std::string& buffer = sink.buffer();
        for (std::int64_t at = 0;;) {
            // Read straight into the buffer's free room.
            const std::size_t had = buffer.size();
            buffer.resize(had + piece);
            const std::size_t got = file.readAt(at, buffer.data() + had, piece);
            buffer.resize(had + got);
            at += static_cast<std::int64_t>(got);
            sink.send();
            // readAt gives fewer bytes than asked for only at the end.
            if (got < piece) return;
        }
    };
}

// A CommitError whose replaced() names the path means the new file is in place and only the folder
// flush failed.
void writeFileAtomically(const std::string& path, const std::string& bytes, LinkPolicy policy,
                         FileOps& ops, std::optional<mode_t> bits) {
    FileCommit commit(ops);
    commit.stage(path, bytes, policy, bits);
    commit.commit();
}

std::optional<mode_t> permissionBitsOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return st.st_mode & 0777;
}

// The source is held whole in memory before the target is touched. A symlink at `to` is replaced,
// and the permission bits of `from` are not carried over.
void copyFile(const std::string& from, const std::string& to) {
    writeFileAtomically(to, readWholeFile(from));
}

// Links are followed, so a link to a regular file counts. A folder, a dangling link or a path that
// stat fails on gives false.
bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace zandrel
