#pragma once
// The pick clock of a hosted draft, handed from the room that keeps it to the
// web board beside it. The board knows a draft from its journal, and the
// journal holds no clock (a resumed draft starts each turn's clock again),
// so the room tells the clock here as it changes, on its own thread, and the
// board looks on its thread. A descriptor turns readable at each change, so
// the board's wait for the journal ends at once for the clock too.
#include <chrono>
#include <cstdint>
#include <mutex>

#include "protocol/room_events.h"

namespace zandrel {

class BoardClock {
  public:
    BoardClock();
    ~BoardClock();
    BoardClock(const BoardClock&) = delete;
    BoardClock& operator=(const BoardClock&) = delete;

    // The clock as the room has it now.
    void tell(const RoomClock& clock);

    struct Reading {
        RoomClock clock;            // its leftMs counted down to the moment of reading
        std::uint64_t changes = 0;  // how many tells so far
    };
    Reading read() const;

    // Readable after a tell, until drain().
    int wakeFd() const { return wake_; }
    void drain();

  private:
    mutable std::mutex mutex_;
    RoomClock clock_;
    std::chrono::steady_clock::time_point toldAt_;
    std::uint64_t changes_ = 0;
    int wake_ = -1;
};

}  // namespace zandrel
