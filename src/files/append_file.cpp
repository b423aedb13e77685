#include "files/append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/file_error.h"

namespace zandrel {

AppendFile::~AppendFile() {
    if (fd_ < 0) return;
    // Nothing of what is unflushed has been shown yet (the caller's rule);
    // flushing it still keeps the most of the draft a crash can keep.
    if (unflushed_ && failed_.empty()) ops_->fsync(fd_);
    ops_->close(fd_);
}

namespace {

constexpr std::size_t kBlock = 4096;

// The length of the file up to and including its last line end; 0 when it
// has none. -1 with errno set on a read error.
off_t wholeLinesLength(int fd, off_t size) {
    char block[kBlock];
    off_t end = size;
    while (end > 0) {
        const off_t start = end > static_cast<off_t>(kBlock) ? end - static_cast<off_t>(kBlock) : 0;
        const std::size_t want = static_cast<std::size_t>(end - start);
        std::size_t got = 0;
        while (got < want) {
            const ssize_t n = ::pread(fd, block + got, want - got, start + static_cast<off_t>(got));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return -1;
            if (n == 0) break;  // shorter than it was a moment ago
            got += static_cast<std::size_t>(n);
        }
        for (std::size_t i = got; i > 0; --i)
            if (block[i - 1] == '\n') return start + static_cast<off_t>(i);
        end = start;
    }
    return 0;
}

}  // namespace

void AppendFile::open(const std::string& path, FileOps& ops) {
    if (fd_ >= 0) close();
    const int fd = ops.open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0);
    if (fd < 0) throw FileError(path, std::strerror(errno));
    auto fail = [&](int error) {
        ops.close(fd);
        throw FileError(path, std::strerror(error));
    };
    // A last line cut short by a crash or a full disk goes before anything
    // is appended, and the cut is on disk first: a record appended after
    // the fragment would make one garbled line of both.
    struct stat st {};
    if (::fstat(fd, &st) != 0) fail(errno);
    const off_t whole = wholeLinesLength(fd, st.st_size);
    if (whole < 0) fail(errno);
    if (whole < st.st_size && (::ftruncate(fd, whole) != 0 || ops.fsync(fd) != 0)) fail(errno);
    ops_ = &ops;
    fd_ = fd;
    path_ = path;
}

void AppendFile::append(const std::string& bytes) {
    appendUnflushed(bytes);
    flush();
}

void AppendFile::appendUnflushed(const std::string& bytes) {
    if (!failed_.empty()) throw FileError(path_, failed_);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ops_->write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw FileError(path_, std::strerror(n < 0 ? errno : EIO));
        done += static_cast<std::size_t>(n);
    }
    unflushed_ = true;
}

void AppendFile::flush() {
    if (!failed_.empty()) throw FileError(path_, failed_);
    if (!unflushed_) return;
    if (ops_->fsync(fd_) != 0) {
        failed_ = std::strerror(errno);
        throw FileError(path_, failed_);
    }
    unflushed_ = false;
}

void AppendFile::close() {
    if (fd_ < 0) return;
    if (unflushed_) flush();
    const int fd = fd_;
    fd_ = -1;
    if (ops_->close(fd) != 0) throw FileError(path_, std::strerror(errno));
}

}  // namespace zandrel
