#pragma once
// Moving the template league's rostered players into the draft pool. The pool
// is read first and the rosters are emptied separately, so every check can
// refuse the draft before the league file is touched.
#include "engine/draft_pool.h"
#include "league/league_file.h"
#include "league/player_file.h"

// Every roster slot s = 1..45 of every team, in team-number order, that names
// a player (a value above 99) adds one pool entry, one TakenTable entry and,
// with withEvalList, one EvalList entry. Writes nothing. Throws DraftRefused
// (MissingPlayer) naming the team and the record when a slot names a record
// the player file does not hold.
DraftPool buildPool(const LeagueFile& league, const PlayerFile& players, bool withEvalList);

// Sets all 45 slots of every team to 0, each team record written back whole.
void emptyRosters(LeagueFile& league);
