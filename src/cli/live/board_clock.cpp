/*
 * Keeps the last clock told, with the moment it was told, under one mutex, so that read can work
 * out the time left now; each tell also makes the eventfd readable to wake a waiting thread.
 */
#include "cli/live/board_clock.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>

namespace zandrel {

BoardClock::BoardClock() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

BoardClock::~BoardClock() {
    if (wake_ >= 0) ::close(wake_);
}

void BoardClock::tell(const RoomClock& clock) {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        clock_ = clock;
        toldAt_ = std::chrono::steady_clock::now();
        ++changes_;
    }
    const std::uint64_t one = 1;
    // Without an eventfd the clock still works, only nobody is woken.
    if (wake_ >= 0) {
        // Only a full counter fails, and it is readable then anyway.
        [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
    }
}

BoardClock::Reading BoardClock::read() const {
    std::lock_guard<std::mutex> hold(mutex_);
    Reading reading{clock_, changes_};
    RoomClock& c = reading.clock;
    // A running clock told at 60000 ms reads 58500 after 1.5 seconds and stops at 0; a paused one
    // reads as told.
    if (c.leftMs > 0 && !c.paused) {
        const auto gone = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - toldAt_)
                              .count();
        c.leftMs = static_cast<int>(std::max<long long>(0, c.leftMs - gone));
    }
    return reading;
}

// One read empties the counter, however many tells raised it, and returns at once when it is
// already zero.
void BoardClock::drain() {
    std::uint64_t count = 0;
    if (wake_ >= 0) {
        [[maybe_unused]] const ssize_t n = ::read(wake_, &count, sizeof count);
    }
}

}  // namespace zandrel
