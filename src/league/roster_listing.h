#pragma once
// The roster viewer's listing of one team: five header lines and one line per
// roster slot, 50 lines in all, fixed columns. Built in memory; nothing here
// touches a file or a window.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "league/player_record.h"
#include "league/team_record.h"

namespace zandrel {

class LeagueFile;
class PlayerFile;

inline constexpr const char* kInvalidRosterSlot = "<<Invalid Or Empty Roster Slot >>";
inline constexpr int kRosterListingLines = 50;
inline constexpr int kRosterSlotLineWidth = 102;

// The record of a player number, or nothing when there is no such record.
using PlayerLookup = std::function<std::optional<PlayerRecord>(int player)>;

// The 102-character line of one rostered player.
std::string rosterSlotLine(const PlayerRecord& player);

// All 50 lines, without line ends. A slot naming no player, or a player the
// lookup does not find, gets the invalid-slot line.
std::vector<std::string> rosterListingLines(const TeamRecord& team, const PlayerLookup& lookup);

// Team t's listing read through the open league and player files. A player
// record beyond the end of the player file is listed as an invalid slot.
std::vector<std::string> rosterListingLines(const LeagueFile& league, const PlayerFile& players,
                                            int team);

// Every line followed by a carriage return (13), as the text box takes it.
std::string rosterListingText(const std::vector<std::string>& lines);

}  // namespace zandrel
