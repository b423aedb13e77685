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
    float weightingFactor = 100.0f;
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
