/*
 * Reads a regular file in chunks and hands out its lines one by one. The constructor keeps the
 * descriptor only after checking what it opened. next() searches the buffer for a line end and
 * calls fill() when there is none; both work from at_, where the unread bytes start.
 */
#include "files/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/file_error.h"

namespace zandrel {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

LineReader::LineReader(const std::string& path) : path_(path) {
    int fd;
    do {
        // O_NONBLOCK makes opening a FIFO return at once instead of waiting for a writer, so that
        // the type check below can refuse it.
        fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // O_NOFOLLOW tells a symlink by ELOOP, which could also mean a loop.
        struct stat st {};
        if (errno == ELOOP && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            throw FileError(path, "Is a symbolic link, which is never followed here");
        throw FileError(path, std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        throw FileError(path, std::strerror(error));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        throw FileError(path,
                        S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "Is not a regular file");
    }
    // Set last: a constructor that throws runs no destructor, so the failure paths above close fd
    // themselves.
    fd_ = fd;
}

LineReader::~LineReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool LineReader::fill() {
    // What was read is dropped first: the buffer holds at most one line and
    // one chunk.
    buffer_.erase(0, at_);
    at_ = 0;
    const std::size_t had = buffer_.size();
    buffer_.resize(had + kChunk);
    ssize_t got;
    do {
        got = ::read(fd_, buffer_.data() + had, kChunk);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        const int error = errno;
        buffer_.resize(had);
        throw FileError(path_, std::strerror(error));
    }
    buffer_.resize(had + static_cast<std::size_t>(got));
    return got > 0;
}

bool LineReader::next(std::string& line, std::size_t maxLength) {
    std::size_t searched = at_;
    while (true) {
        const std::size_t end = buffer_.find('\n', searched);
        if (end != std::string::npos) {
            if (end - at_ > maxLength) break;
            line.assign(buffer_, at_, end - at_);
            consumed_ += static_cast<std::int64_t>(end - at_ + 1);
            at_ = end + 1;
            return true;
        }
        if (buffer_.size() - at_ > maxLength) break;
        // fill() moves the unread bytes to the front, so their count is where the new bytes will
        // begin: with at_ at 10 and 15 bytes buffered, the search resumes at 5.
        searched = buffer_.size() - at_;
        if (!fill()) {
            torn_ = buffer_.size() - at_;
            return false;
        }
    }
    throw FileError(path_, "a line is longer than " + std::to_string(maxLength) + " bytes");
}

}  // namespace zandrel
