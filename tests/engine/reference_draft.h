#pragma once
// A whole draft done the slow, literal way, for comparison with the engine:
// every team record is read from the league image and written back whole at
// each change, every ranked list is walked from its first record, every taken
// flag is found by a linear search. Nothing here uses the draft engine; only
// the record decoders, the position table and the shared record sort.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "profiles/draft_profile.h"

namespace zandrel {

namespace reference {

struct DraftInput {
    std::string league;   // the league file's bytes
    std::string players;  // the player file's bytes
    // By team number 1..N (entry 0 unused), N being the number of tags in `league`.
    std::vector<DraftProfile> profiles;
    std::vector<int> draftPosition;
    bool snake = false;
    // Round 1 in draft order, rounds 2 and 3 reversed, then alternating
    // (4 forward, 5 reversed, ...); wins over snake.
    bool thirdRoundReversal = false;
    float weightingFactor = 100.0f;
    // Above 0: before its sort, every team's scores are moved by
    // variance * sd * n(seed, team, player), sd the deviation of the team's
    // scores over the pool in its current order and n the seeded noise, as
    // for a draft whose teams are all computer-owned.
    float variance = 0.0f;
    std::uint64_t varianceSeed = 0;
    // Who picks when, beyond the draft order. table, when not empty, is the
    // whole table (by round 1..45, the N teams in the order they pick) in
    // place of the draft order's. Each swap {round 1, team 1, round 2,
    // team 2} exchanges the holders of those two picks, on the table the
    // swaps before it made; a team's pick of a round is its earlier one
    // there. A team's k-th pick fills its slot k. Each keeper {team,
    // player, round}: the player is taken from the start, and the team's
    // pick of that round takes him, its needs counted. The input must be
    // valid: nothing here refuses it.
    std::vector<std::vector<int>> table;
    std::vector<std::array<int, 4>> swaps;
    std::vector<std::array<int, 3>> keepers;
};

using PoolRecord = std::array<std::uint8_t, 32>;

struct DraftResult {
    // False when the pool is smaller than 45 players per team; nothing below
    // is filled then.
    bool drafted = false;
    int poolSize = 0;
    std::vector<int> teamOffsets;                 // 1-based record positions, by team 1..N
    std::vector<std::string> teamNames;           // index 0 unused
    std::vector<std::vector<PoolRecord>> ranked;  // by team: the ranked pool, best first
    std::vector<std::string> pickLines;           // the report from its fifth line on
    std::vector<std::array<int, 2>> pickTurns;    // team and round of each pick line
    std::string league;                           // the league image after the roster ordering
};

DraftResult runDraft(const DraftInput& input);

}  // namespace reference

}  // namespace zandrel
