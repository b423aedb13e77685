#pragma once
// The pick clock of a hosted draft for a board that is not the host's own
// (zandrel board LEAGUE.LGE --web of a draft `zandrel host` runs): the
// journal holds no clock, so it is heard from the league's room. The watch
// joins the room as its user may (the host's own user, or a spectator the
// host lets in), sends nothing but that first line, and tells the board's
// clock what the room says of it: each timer, a pause, a resume, a pick
// made. Where no host listens the board has no clock and the room is tried
// again every few seconds; where the room refuses the user (or would seat
// him as a coach), it has none and is not asked again. Its own thread.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "cli/live/board_clock.h"

namespace zandrel {

class RoomClockWatch {
  public:
    // `teams`: the league's team names by number (code page 437), entry 0
    // unused: a team the room names is told by the league's own name.
    RoomClockWatch(std::string league, std::vector<std::string> teams, BoardClock& clock);
    ~RoomClockWatch();
    RoomClockWatch(const RoomClockWatch&) = delete;
    RoomClockWatch& operator=(const RoomClockWatch&) = delete;

    // In the room now.
    bool joined() const { return joined_; }

  private:
    void run();

    std::string league_;
    std::vector<std::string> teams_;
    BoardClock& clock_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> joined_{false};
    std::thread thread_;
};

}  // namespace zandrel
