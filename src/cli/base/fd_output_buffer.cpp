/*
 * Gathers output in a 64 KiB array and passes it to write through drain, which runs when the array
 * is full, on a flush, at close and on destruction. The first errno stays in error_; after it,
 * drain discards the buffered bytes and keeps reporting failure.
 */
#include "cli/base/fd_output_buffer.h"

#include <unistd.h>

#include <cerrno>

namespace zandrel {

FdOutputBuffer::FdOutputBuffer(int fd) : fd_(fd) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FdOutputBuffer::~FdOutputBuffer() { drain(); }

bool FdOutputBuffer::drain() {
    const char* data = pbase();
    std::size_t left = static_cast<std::size_t>(pptr() - pbase());
    // After a failure the rest is dropped: the output is lost either way.
    while (left > 0 && error_ == 0) {
        const ssize_t done = ::write(fd_, data, left);
        if (done < 0) {
            // An interrupted write took nothing, so the same bytes are tried again.
            if (errno != EINTR) error_ = errno;
            continue;
        }
        if (done == 0) {
            error_ = EIO;
            break;
        }
        // A write may take only part of the bytes; the loop sends the rest.
        data += done;
        left -= static_cast<std::size_t>(done);
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return error_ == 0;
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
    if (!drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int FdOutputBuffer::sync() { return drain() ? 0 : -1; }

int FdOutputBuffer::close() {
    drain();
    // Some file systems report a failed write only at close.
    if (fd_ >= 0 && ::close(fd_) != 0 && error_ == 0) error_ = errno;
    // A second close then closes nothing and returns the same error.
    fd_ = -1;
    return error_;
}

}  // namespace zandrel
