#include "files/append_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "files/file_error.h"

namespace zandrel {

AppendFile::~AppendFile() {
    if (fd_ >= 0) ops_->close(fd_);
}

void AppendFile::open(const std::string& path, FileOps& ops) {
    if (fd_ >= 0) close();
    const int fd = ops.open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0);
    if (fd < 0) throw FileError(path, std::strerror(errno));
    ops_ = &ops;
    fd_ = fd;
    path_ = path;
}

void AppendFile::append(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ops_->write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw FileError(path_, std::strerror(n < 0 ? errno : EIO));
        done += static_cast<std::size_t>(n);
    }
    if (ops_->fsync(fd_) != 0) throw FileError(path_, std::strerror(errno));
}

void AppendFile::close() {
    if (fd_ < 0) return;
    const int fd = fd_;
    fd_ = -1;
    if (ops_->close(fd) != 0) throw FileError(path_, std::strerror(errno));
}

}  // namespace zandrel
