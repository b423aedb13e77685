#pragma once
// Many drafts of one league in memory, seeds S, S+1, ..., on a small pool of
// threads: where each pool player went. Nothing is written. Each run is
// decided by its seed alone and the tallies are sums, counts and extremes,
// so the result is the same whatever the number of threads.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/draft/draft_settings.h"
#include "league/player_record.h"

namespace zandrel {

// A pick fixed in every run (--pick T=PLAYER@R): team T takes the player in
// round R when he is still there, else follows its profile.
struct PlannedPick {
    int team = 0;
    int player = 0;
    int round = 0;
};

struct MockSetup {
    std::string leaguePath;
    std::string playerPath;
    DraftSettings settings;  // every team computer-owned; settings.seed is the first seed
    int runs = 1;
    // For the page of charts: where each player went pick by pick and who
    // took him, and what was left at each pick of this team (0: none kept).
    bool detail = false;
    int focusTeam = 0;
    std::vector<PlannedPick> plan;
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
    // With detail: the runs that drafted him at each pick number (index
    // pick - 1) and by each team (index team, 0 unused).
    std::vector<int> atPick;
    std::vector<int> byTeam;
};

// With detail, one of the focus team's picks: its k-th pick of each run.
struct MockTeamPick {
    int runs = 0;           // the runs in which the team made a k-th pick
    long long pickSum = 0;  // of the pick numbers it was made at
    // By row of MockResult::players as runMockDrafts returns them (before
    // any sorting): the runs he was still there, the runs the team took him.
    std::vector<int> left;
    std::vector<int> taken;
};

struct MockResult {
    int runs = 0;
    int teams = 0;
    int workers = 0;  // the threads that ran the drafts after the first
    std::vector<MockPlayer> players;
    std::vector<MockTeamPick> teamPicks;  // with detail: the focus team's picks in order
};

// Runs the drafts on `threads` threads (<= 0: one per processor the process
// may use), fewer when the memory it may take would not hold that many
// drafts at once. progress (may be
// empty) is called from the calling thread with the runs done so far, at
// the start and whenever a run ends; the call returns as soon as the last
// run ends. Throws what a draft throws (DraftRefused, FileError).
MockResult runMockDrafts(const MockSetup& setup, int threads,
                         const std::function<void(int done)>& progress = {});

// How many drafts run at once: `jobs` (<= 0: processorsAllowed()), no more than
// `runs`, and no more than three quarters of `available` bytes hold at
// `perDraft` bytes each (an `available` of 0: unknown); one at least.
int mockDraftsAtOnce(int jobs, int runs, std::uint64_t perDraft, std::uint64_t available);

}  // namespace zandrel
