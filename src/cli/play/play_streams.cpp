/*
 * Provides two stream buffers for the line draft: one reads a file descriptor and can tell whether
 * a full line is there without waiting, the other holds output back until it has to be shown.
 * LineInput does all its reading in readMore, which underflow and lineWaiting share. ShownOutput
 * sends everything through showHeld, where beforeShown_ must succeed before any held text reaches
 * the target.
 */
#include "cli/play/play_streams.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zandrel {

bool LineInput::readMore() {
    if (ended_) return false;
    // What is not yet taken goes to the front; the buffer grows only for a
    // line longer than it.
    const char* from = gptr();
    const char* to = egptr();
    // Before the first read the pointers may be null, which counts as nothing kept.
    const std::size_t kept = from != nullptr && to > from ? static_cast<std::size_t>(to - from) : 0;
    if (kept > 0 && from != buffer_.data()) std::copy(from, to, buffer_.data());
    // resize may move the buffer and leave the old get pointers dangling, so both ways out below
    // set them again. If a 4096-byte buffer held 3500 bytes and kBlock were 4096, the 596 left
    // would be under 1024 and the buffer would double.
    if (buffer_.size() - kept < kBlock / 4) buffer_.resize(buffer_.size() * 2);
    while (true) {
        const ssize_t n = ::read(fd_, buffer_.data() + kept, buffer_.size() - kept);
        if (n < 0 && errno == EINTR) continue;
        // An error ends the input just as its true end does. The kept bytes stay readable, so a
        // last line without a newline is not lost.
        if (n <= 0) {
            ended_ = true;
            setg(buffer_.data(), buffer_.data(), buffer_.data() + kept);
            return false;
        }
        setg(buffer_.data(), buffer_.data(), buffer_.data() + kept + static_cast<std::size_t>(n));
        return true;
    }
}

LineInput::int_type LineInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (!readMore()) return traits_type::eof();
    return traits_type::to_int_type(*gptr());
}

bool LineInput::lineWaiting() {
    while (true) {
        if (gptr() < egptr() &&
            std::memchr(gptr(), '\n', static_cast<std::size_t>(egptr() - gptr())))
            return true;
        // After the end no newline can come, so an unfinished last line is not reported as
        // waiting.
        if (ended_) return false;
        pollfd ready{fd_, POLLIN, 0};
        int n = 0;
        do n = ::poll(&ready, 1, 0);
        while (n < 0 && errno == EINTR);
        // Only what is there now: a read after POLLIN does not wait.
        if (n <= 0 || (ready.revents & POLLIN) == 0) return false;
        // One read may bring only part of a line, so the loop looks for a newline again and polls
        // for more.
        if (!readMore()) return false;
    }
}

ShownOutput::ShownOutput(std::ostream& target, std::function<bool()> holdWhile)
    : target_(target), holdWhile_(std::move(holdWhile)), buffer_(kHeld) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

ShownOutput::~ShownOutput() { showHeld(); }

bool ShownOutput::showHeld() {
    // Once the hook has failed, all later text is dropped as well. Emptying the buffer keeps room
    // for writers that go on regardless.
    if (error_) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return false;
    }
    const std::size_t held = static_cast<std::size_t>(pptr() - pbase());
    if (held == 0) return target_.good();
    if (beforeShown_) {
        try {
            beforeShown_();
        } catch (...) {
            // Not on disk: what depends on it is never shown.
            error_ = std::current_exception();
            setp(buffer_.data(), buffer_.data() + buffer_.size());
            return false;
        }
    }
    target_.write(pbase(), static_cast<std::streamsize>(held));
    target_.flush();
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return target_.good();
}

ShownOutput::int_type ShownOutput::overflow(int_type c) {
    if (!showHeld()) return traits_type::eof();
    // An end-of-file argument carries no character and only asks for the flush, so success is
    // reported with another value.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize ShownOutput::xsputn(const char* data, std::streamsize n) {
    std::streamsize done = 0;
    while (done < n) {
        // A full buffer is shown even while holdWhile_ would hold it. If that fails, the count so
        // far tells the caller how much was accepted.
        if (pptr() == epptr() && !showHeld()) return done;
        const std::streamsize room = epptr() - pptr();
        const std::streamsize part = n - done < room ? n - done : room;
        std::memcpy(pptr(), data + done, static_cast<std::size_t>(part));
        pbump(static_cast<int>(part));
        done += part;
    }
    return done;
}

int ShownOutput::sync() {
    // A read that cannot wait comes next: the prompt may wait with it.
    if (holdWhile_ && holdWhile_()) return 0;
    return showHeld() ? 0 : -1;
}

}  // namespace zandrel
