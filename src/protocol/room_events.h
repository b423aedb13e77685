#pragma once
// What a draft room says besides the line draft's events, in the same two
// forms: the pick clock ("timer"), a pause ("paused", "resumed"), the chat
// line ("chat"), trades between seats ("trade_offer", "trade"), who holds
// each seat ("seats"), and the room's own answers to a connection
// ("welcome", "dropped"). Each function returns whole lines, each with its
// line end. The requests a room hears besides the line draft's: say, trade,
// accept, decline, seats; and the first line of every connection, which
// names the form it wants and the seat it plays.
#include <string>
#include <vector>

#include "protocol/play_protocol.h"

namespace zandrel {

enum class RoomForm { Text, Json };

// A pick by its round and the team that holds it, as --swap names it.
struct RoomPickRef {
    int round = 0;
    int team = 0;
};

struct RoomSeat {
    int team = 0;
    std::string teamName;  // code page 437
    std::string user;      // the user's name (or uid)
    int connections = 0;   // of that user playing the seat now
};

struct RoomTradeOffer {
    int id = 0;
    int fromTeam = 0;
    std::string fromName;  // code page 437
    int toTeam = 0;
    std::string toName;
    RoomPickRef give;  // the offering team's pick
    RoomPickRef get;   // the other team's
};

std::string roomTimerLine(RoomForm form, int team, const std::string& teamName, int seconds);

// The pick clock as the room keeps it at one moment, for a view beside the
// room that shows it (the web board).
struct RoomClock {
    int pick = 0;  // the turn's pick of the whole draft; 0: no turn is on
    int team = 0;
    std::string teamName;  // code page 437
    int leftMs = -1;       // -1: no clock for this turn
    bool paused = false;
};
std::string roomPausedLine(RoomForm form, bool paused);
std::string roomChatLine(RoomForm form, const std::string& from, const std::string& text);
std::string roomTradeOfferLine(RoomForm form, const RoomTradeOffer& offer);
// status: "accepted", "declined" or "withdrawn" (a pick of it was made).
std::string roomTradeLine(RoomForm form, const RoomTradeOffer& offer, const std::string& status);
std::string roomSeatsLine(RoomForm form, const std::vector<RoomSeat>& seats);
// role: "coach", "commissioner" or "spectator"; teams the seats it plays.
std::string roomWelcomeLine(RoomForm form, const std::string& user, const std::string& role,
                            const std::vector<int>& teams);
// The connection is closed after this line: why.
std::string roomDroppedLine(RoomForm form, const std::string& why);
// A request refused, in the line draft's words ("error" in JSON).
std::string roomRefusedLine(RoomForm form, const std::string& why);

struct RoomRequest {
    enum class Kind { Play, Say, Trade, Accept, Decline, Seats };
    Kind kind = Kind::Play;
    PlayRequest play;  // for Play: the line draft's request
    std::string text;  // for Say, as typed
    int id = 0;        // for Accept and Decline
    RoomPickRef give, get;
};

// One line from a connection in its form. A line that is neither a room's
// request nor the line draft's is the line draft's Invalid.
RoomRequest parseRoomRequest(RoomForm form, const std::string& line);

// A plain command line's first word, in lower case, and the rest, both
// trimmed of blanks ("" and "" for a blank line).
struct CommandWords {
    std::string word;
    std::string rest;
};
CommandWords commandWords(const std::string& line);

// "R:T" as a pick; false when it is not two whole numbers.
bool parseRoomPickRef(const std::string& text, RoomPickRef& ref);

// The first line a joining program sends: the form it wants and the seat it
// names (0: the seats its user holds).
struct RoomHello {
    RoomForm form = RoomForm::Text;
    int team = 0;
};
std::string roomHelloLine(const RoomHello& hello);
// False for a line that is not a hello.
bool parseRoomHello(const std::string& line, RoomHello& hello);

// What of a chat line is shown: control bytes and what is not UTF-8
// dropped, at most kChatLength characters.
constexpr std::size_t kChatLength = 200;
std::string chatText(const std::string& typed);

}  // namespace zandrel

namespace zandrel {

// The room's own lines to a joining program, read by the program and never
// shown: they begin with {"room": in either form, which no event does.
// "welcome" (the draft follows), "refused" (with why: nothing of the draft
// was sent), "end" (the connection closes; the exit status join ends with).
struct RoomControl {
    std::string kind;  // "welcome", "refused", "end"
    std::string message;
    int exit = 0;
};
std::string roomControlLine(const RoomControl& control);
// False for a line that is not the room's own.
bool parseRoomControl(const std::string& line, RoomControl& control);

}  // namespace zandrel
