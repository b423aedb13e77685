#pragma once
// The Draft Room window, "Room": opened modally from the Draft window (R)
// while this screen hosts a draft's room, over whatever stands there, the
// room served all the while. It lists the seats (the team, its coach, and
// whether he is connected, as the host's `seats` tells), sets the pick
// clock's seconds ("&Set Clock", or Enter in the entry: the host's `timer
// SECONDS`), and pauses or resumes the draft ("&Pause" / "&Resume": the
// host's `pause` and `resume`; while paused the clock stands and every
// pick, the computer's too, waits). "&Close" (or Esc) closes it. Every
// opening builds it afresh.
#include "windows/room/room_desk.h"

namespace zandrel {

class App;
class Form;
struct Event;

// The desk of the room the screen hosts; none while no room is served.
class RoomWatch {
  public:
    void serve(RoomDesk* desk) { desk_ = desk; }
    RoomDesk* desk() const { return desk_; }

  private:
    RoomDesk* desk_ = nullptr;
};

class RoomWindow {
  public:
    // Attaches the behaviour to a freshly built Room form. Used as its onLoad.
    static void attach(Form& form, RoomWatch& watch);
};

// The key that opens the Draft Room window from the Draft window: R, in
// either case, without Alt.
bool isRoomKey(const Event& key);

// Registers Room, serving the desk the returned watch is handed; the watch
// lives as long as the registration.
RoomWatch& registerRoomWindow(App& app);

// Shows the Draft Room window modally in front; returns when it is closed.
// Nothing happens while the watch serves no desk.
void showRoom(App& app, RoomWatch& watch);

}  // namespace zandrel
