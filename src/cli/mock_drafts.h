#pragma once
// Many drafts of one league in memory, seeds S, S+1, ..., on a small pool of
// threads: where each pool player went. Nothing is written. Each run is
// decided by its seed alone and the tallies are sums, counts and extremes,
// so the result is the same whatever the number of threads.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/run/draft_settings.h"
#include "league/player_record.h"

namespace zandrel {

struct MockSetup {
    std::string leaguePath;
    std::string playerPath;
    DraftSettings settings;  // every team computer-owned; settings.seed is the first seed
    int runs = 1;
};

// One row per pool player (each player once, in the pool's build order).
struct MockPlayer {
    int player = 0;
    PlayerRecord record;
    int drafted = 0;        // runs that drafted him
    long long pickSum = 0;  // of his pick numbers (1 = the draft's first pick)
    int minPick = 0;        // 0 when never drafted
    int maxPick = 0;
    int topTeam = 0;      // the team that took him most often (the lowest on a tie)
    int topTeamRuns = 0;  // how often it did
    double meanPick() const { return drafted ? static_cast<double>(pickSum) / drafted : 0.0; }
};

struct MockResult {
    int runs = 0;
    int teams = 0;
    std::vector<MockPlayer> players;
};

// threads <= 0: one per core. progress (may be empty) is called from the
// calling thread with the runs done so far. Throws what a draft throws
// (DraftRefused, FileError).
MockResult runMockDrafts(const MockSetup& setup, int threads,
                         const std::function<void(int done)>& progress = {});

}  // namespace zandrel
