#pragma once
// What the line draft lists for the team whose turn it is, read from the
// draft as it stands: its open needs, the available players best first by
// its own profile score, the players a name matches. A team with open needs
// may take only players of the categories it still needs, as on the pick
// screen, whose position buttons show only those.
#include <optional>
#include <string>
#include <vector>

#include "cli/play_protocol.h"
#include "engine/run/draft_run.h"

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

PlayNeeds openNeeds(const DraftRun& run, int team);
// Whether the team may take a player of that category now.
bool mayTakeCategory(const DraftRun& run, int team, int category);

// The player as the team sees him (his place and score in its ranked list).
PlayPlayer playPlayer(const DraftRun& run, int team, int player);

// The available players the team may take, best first by its score, at
// most `count`.
std::vector<PlayPlayer> bestAvailable(const DraftRun& run, int team, const PositionFilter& filter,
                                      int count);

// The players whose full name holds `text` (ignoring case), best first by
// the team's score, of the kind asked for. A name typed whole picks out its
// one player even where it is part of other names ("Al Lee" in "Al Leek").
enum class Availability { Takeable, AvailableElsewhere, Taken };
std::vector<PlayPlayer> playersNamed(const DraftRun& run, int team, const std::string& text,
                                     Availability which);

// The pick that drafted the player, or null.
const DraftPick* pickOf(const DraftRun& run, int player);

}  // namespace zandrel
