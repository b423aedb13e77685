/*
 * Overrides the file calls so that each first goes through failsNow, which counts it and decides
 * whether it fails; the rest are handed to the real FileOps.
 */
#include "support/failing_file_ops.h"

#include <cerrno>

namespace zandrel {

bool FailingFileOps::failsNow(Call kind) {
    const int count = ++counts_[static_cast<std::size_t>(kind)];
    // With failAt_ 3, calls 1 and 2 pass, 3 fails, and 4 passes unless onward_ is set. The default
    // failAt_ of 0 fails nothing, as the count is already past it.
    if (kind != kind_ || count < failAt_ || (count > failAt_ && !onward_)) return false;
    failed_ = true;
    errno = error_;
    return true;
}

ssize_t FailingFileOps::write(int fd, const void* data, std::size_t n) {
    if (failsNow(Call::Write)) return -1;
    // A limit of 0 means no limit.
    if (writeLimit_ > 0 && n > writeLimit_) n = writeLimit_;
    return FileOps::write(fd, data, n);
}

int FailingFileOps::fsync(int fd) { return failsNow(Call::Flush) ? -1 : FileOps::fsync(fd); }

int FailingFileOps::close(int fd) {
    if (!failsNow(Call::Close)) return FileOps::close(fd);
    // A failed close still releases the descriptor, as on Linux.
    FileOps::close(fd);
    // Set again because the real close may have changed errno.
    errno = error_;
    return -1;
}

int FailingFileOps::rename(const char* from, const char* to) {
    return failsNow(Call::Rename) ? -1 : FileOps::rename(from, to);
}

int FailingFileOps::renameNoReplace(const char* from, const char* to) {
    // Shares one count with rename.
    return failsNow(Call::Rename) ? -1 : FileOps::renameNoReplace(from, to);
}

std::string callName(FailingFileOps::Call kind) {
    switch (kind) {
        case FailingFileOps::Call::Write:
            return "write";
        case FailingFileOps::Call::Flush:
            return "fsync";
        case FailingFileOps::Call::Close:
            return "close";
        case FailingFileOps::Call::Rename:
            return "rename";
    }
    return "?";
}

}  // namespace zandrel
