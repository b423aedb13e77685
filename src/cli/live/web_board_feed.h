#pragma once
// What the web board publishes, worked out from the draft as a replay of its
// journal shows it: the export's document for /picks.json, the "board" event
// a stream opens with, and the events since the last look (a pick, an undo
// with the pick it took back, a redo, a trade, the team on the clock, the
// end). Events carry the line draft's JSON: a pick event is the pick as
// `zandrel play --protocol json` sends it, with the board's own fields after
// it (the pick's place in its round, the roster slot it fills, whether it was
// swapped or kept, the position category and the name as the board cell
// shows it).
#include <array>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/run/journal_replay.h"
#include "net/web_board_server.h"
#include "protocol/room_events.h"

namespace zandrel {

struct WebBoardUpdate {
    std::string picks;  // /picks.json
    std::string board;  // the "board" event
    std::vector<WebEvent> events;
    std::string problem;  // why the report could not be shown, or ""
};

class WebBoardFeed {
  public:
    // `league` as the user named it; the teams' names are read from it for
    // the board shown before a draft begins. `report`: the PICKS.CSV of a
    // completed draft, shown while no draft is under way.
    WebBoardFeed(std::string league, std::string report);

    // The league's team names by number (code page 437), entry 0 unused.
    const std::vector<std::string>& leagueTeams() const { return leagueTeams_; }

    // The report changed since the last update (made, replaced or gone).
    bool reportChanged() const;

    // The update from what the replay shows now, the events against what
    // the last call saw; its board holds the clock as the last clock() call
    // told it. With `early`, the events are handed to it as soon as they are
    // known, before the board is laid out, and the update holds none (but a
    // "board" event for another draft, which is the board).
    using EarlyEvents = std::function<void(std::vector<WebEvent>)>;
    WebBoardUpdate update(const JournalReplay& replay, const EarlyEvents& early = {});

    // The pick clock as the room that runs the draft tells it: the events of
    // what changed since the last call ("paused" or "resumed", then a
    // "timer" for the pick it runs for), and the clock of the board from now
    // on. A view that hears no clock never calls it: its board has none.
    std::vector<WebEvent> clock(const RoomClock& now);
    // The same clock counted down, nothing told: the board's clock only.
    void clockCounted(const RoomClock& now) { clock_ = now; }
    // The last update's /picks.json, and its board event with the clock as
    // the last clock() call told it.
    const std::string& picks() const { return picks_; }
    std::string board() const;

  private:
    struct Seen {
        int number = 0;
        int team = 0;
        int player = 0;
        bool operator==(const Seen&) const = default;
    };
    struct Stamp {
        std::uint64_t inode = 0, size = 0;
        std::int64_t modified = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp reportStamp() const;

    std::string league_;
    std::string report_;
    Stamp reportSeen_;
    std::string source_;  // what the board shows: "" none, "draft N", "report"
    std::string reportProblem_;
    std::vector<std::string> leagueTeams_;  // by team 1..N, entry 0 unused
    std::vector<Seen> seen_;
    std::vector<std::string> seenUndone_;        // each seen pick's "undone" event, should it go
    std::string table_;                          // the pick table as last sent
    std::vector<std::array<int, 4>> tableSeen_;  // who picks when, as last worked out
    nlohmann::ordered_json tableJson_;           // and its JSON
    std::string turn_;                           // the turn event as last sent
    bool complete_ = false;
    int redos_ = 0;
    std::string picks_;      // /picks.json as last made
    std::string boardHead_;  // the board event as last made, without its clock nor its end
    RoomClock clock_;
    bool clockHeard_ = false;
    std::string timerSent_;  // the timer event as last sent
};

}  // namespace zandrel
