#pragma once
// The depth chart: after the last round, slots 1..34 of every team are put in
// position-code order (QB, FB, HB, TE, WR, C, G, T, DE, DT, LB, CB, SS, K, P)
// with the record sort; slots 35..45 keep round order. Players of one position
// end where that sort leaves them, generally not in round order.
#include <cstdint>
#include <functional>

#include "league/league_image.h"
#include "league/player_file.h"
#include "progress/progress_sink.h"

namespace zandrel {

namespace RosterSortLayout {
constexpr int kSize = 4;
constexpr int kPositionOffset = 0;  // int16: the sort key
constexpr int kSlotOffset = 2;      // int16: the slot value as stored
constexpr int kSortedSlots = 34;
// The key of a slot that holds no player: after every position.
constexpr std::int16_t kEmptyKey = 32767;
}  // namespace RosterSortLayout

// The PositionCode of a player record number.
using PositionLookup = std::function<std::int16_t(int player)>;

// Orders one team record's slots 1..34 in place (no position is looked up
// for an empty slot).
void orderRoster(TeamRecord& team, const PositionLookup& positionOf);
// The same, each player's position read from his record in the player file.
void orderRoster(TeamRecord& team, const PlayerFile& players);

// Every team in team-number order, each record read, ordered and written back
// before the next is read, under a wait window " Assignig Roster Slots " with
// Max N, Min 1 and Value t for team t.
void orderRosters(LeagueImage& league, const PositionLookup& positionOf, ProgressSink& progress);

}  // namespace zandrel
