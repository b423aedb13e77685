#pragma once
// A joining program's connection to the host of a league's draft room: it
// connects (the host's user checked), says which form it wants and which
// seat it plays, and reads the room's answer; then it hands over the lines
// the host sends (the draft's events in that form) and sends the coach's
// requests. The windowed join plays a draft through it as `zandrel join
// --protocol json` does: each line an event of the JSON form.
#include <string>
#include <vector>

#include "net/line_connection.h"
#include "protocol/room_events.h"

namespace zandrel {

class RoomClient {
  public:
    enum class Joined { Welcome, Refused, Absent };
    // Connects and waits up to timeoutMs for the room's answer. Absent: no
    // host listens (or it went before it answered); Refused: `why` says
    // why, nothing of the draft was sent. RoomError for a host that is not
    // to be trusted.
    Joined join(const std::string& leaguePath, const RoomHello& hello, std::string& why,
                int timeoutMs = 10000);

    int fd() const { return link_.fd(); }
    // The league the host drafts, as its welcome names it (its copy in
    // another folder, perhaps); "" when it named none.
    const std::string& draftedLeague() const { return drafted_; }
    bool connected() const { return link_.open(); }
    // One request, its line end added; false once the host is gone, or when
    // the queue toward it has no room for the line (nothing of it queued):
    // a caller with more to say asks fits() first and waits while it is
    // false, sending what waits as the socket takes it.
    bool send(const std::string& line);
    bool fits(const std::string& line) const { return link_.fits(line.size() + 1); }
    bool waiting() const { return link_.waiting(); }
    std::size_t behind() const { return link_.behind(); }
    // The first request not wholly sent; "" when none waits.
    std::string firstUnsent() const { return link_.firstUnsentLine(); }
    // Waits up to timeoutMs (0: not at all, -1: for ever) for what the host
    // sends, appends its event lines to lines; the room's "end" line sets
    // ended and exitStatus. False once the host is gone (or ended).
    bool receive(std::vector<std::string>& lines, int timeoutMs);
    // Lines that came with the room's answer, read off the socket and not
    // yet handed over: the socket may have nothing more to say, so a caller
    // that polls fd() must not wait while this is true.
    bool holding() const { return !early_.empty(); }
    bool ended() const { return ended_; }
    int exitStatus() const { return exit_; }
    void close() { link_.close(); }

  private:
    LineConnection link_;
    bool ended_ = false;
    int exit_ = 0;
    std::vector<std::string> early_;
    std::string drafted_;  // came with the welcome
};

}  // namespace zandrel
