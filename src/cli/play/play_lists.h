#pragma once
// What the line draft lists at a human-owned team's turn, as the draft room
// (engine/room) works it out for the pick screen too: the players the team
// may take, best first by its own profile score with the recommendation on
// top; its open needs; the players a name matches. While a team has open
// needs it may take only players of the categories it still needs, as the
// pick screen's position buttons allow.
#include <optional>
#include <string>
#include <vector>

#include "engine/room/pick_source.h"
#include "engine/run/draft_run.h"
#include "protocol/play_protocol.h"

namespace zandrel {

// Which players a list takes: every position, one category, or one position.
struct PositionFilter {
    int category = 0;        // 1..10, or 0 for any
    std::int16_t code = -1;  // one position code, or -1 for any of the category
};

// "QB", "RB", "R", "C", "G/T" (or "GT"), "DL", "LB", "DB", "K", "P" name a
// category; a short or roster label ("HB", "TT", "G" ...) one position. Any
// case. nullopt for a word that names neither.
std::optional<PositionFilter> parsePositionFilter(const std::string& word);

PlayNeeds openNeeds(const HumanTurn& turn);
// Whether the team may take a player of that category now.
bool mayTakeCategory(const HumanTurn& turn, int category);

// The player as the team sees him (his place and score in its ranked list).
PlayPlayer playPlayer(const DraftRun& run, int team, int player);

// The players the team may take, best first by its score (the
// recommendation first), at most `count`.
std::vector<PlayPlayer> bestAvailable(const HumanTurn& turn, const PositionFilter& filter,
                                      int count);

// The players whose first or last name holds `text` (ignoring case), or
// whose full name does when the text has a blank in it, of the kind asked
// for, best first by the team's score. A name typed whole picks out its one
// player even where it is part of other names ("Al Lee" in "Al Leek").
enum class Availability { Takeable, AvailableElsewhere, Taken };
std::vector<PlayPlayer> playersNamed(const HumanTurn& turn, const std::string& text,
                                     Availability which);

// The pick that drafted the player, or null.
const DraftPick* pickOf(const DraftRun& run, int player);

}  // namespace zandrel
