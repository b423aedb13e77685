#pragma once
// Moving the template league's rostered players into the draft pool. The
// rosters are emptied in the league's image, team by team as the rules read
// and write them, so a team whose record shares slot bytes with an earlier
// one reads zeros there; the file is not touched, so every check can still
// refuse the draft with the league as it was.
#include "engine/pool/draft_pool.h"
#include "league/league_image.h"
#include "league/player_file.h"

namespace zandrel {

// For each team t = 1..N in team-number order: its record is read from the
// image, every slot s = 1..45 that names a player (a value above 99) adds one
// pool entry, one TakenTable entry and, with withEvalList, one EvalList
// entry; all 45 slots are set to 0 and the record is written back. Throws
// DraftRefused (MissingPlayer) naming the team and the record when a slot
// names a record the player file does not hold; the image is then partly
// emptied and must be dropped.
DraftPool buildPool(LeagueImage& league, const PlayerFile& players, bool withEvalList);

}  // namespace zandrel
