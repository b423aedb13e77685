#pragma once
// What the Draft Room window asks of the room this screen hosts: its seats,
// its pick clock and its pause, as the host's commands give them.
#include <string>
#include <vector>

namespace zandrel {

struct RoomSeatRow {
    int team = 0;
    std::string teamName;  // code page 437, as shown
    std::string user;      // printable ASCII, as shown
    int connections = 0;
};

class RoomDesk {
  public:
    virtual ~RoomDesk() = default;
    virtual std::vector<RoomSeatRow> seatRows() const = 0;
    // The connections the room has now, seated or not.
    virtual int connections() const = 0;
    virtual int timerSeconds() const = 0;
    // The clock of every turn from now on (0: none): what is said of it.
    virtual std::string setTimer(int seconds) = 0;
    virtual bool paused() const = 0;
    virtual void setPaused(bool paused) = 0;
};

}  // namespace zandrel
