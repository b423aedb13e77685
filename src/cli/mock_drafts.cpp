/*
 * Repeats one league's draft with consecutive seeds and gathers where the players went. draftOnce
 * runs a single draft on files it opens itself and returns the picks; the first run happens on the
 * calling thread and also fixes the player list and the size of the tallies. Worker threads then
 * claim run numbers from a shared counter, add the picks to a Tally of their own and merge it into
 * the total under a mutex when no runs are left. Once they are joined, the total is read without a
 * lock and turned into one row per pool player.
 */
#include "cli/mock_drafts.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/run/draft_observer.h"
#include "engine/run/draft_run.h"
#include "league/league_file.h"
#include "league/player_file.h"
#include "progress/progress_sink.h"

namespace zandrel {

namespace {

// Every pick of a run, in order.
class PickOrder : public DraftObserver {
  public:
    std::vector<std::pair<int, int>> picks;  // (player, team)
    // A pick's position in the list is its number less one, which is how runMockDrafts numbers
    // what it tallies.
    void pickMade(const DraftPick& pick) override { picks.push_back({pick.player, pick.team}); }
};

// One thread's tallies, by player record number.
struct Tally {
    std::vector<int> drafted, minPick, maxPick;
    std::vector<long long> pickSum;
    std::vector<int> byTeam;  // [player * (teams + 1) + team]
    int teams = 0;

    Tally(int maxPlayer, int teamCount)
        : drafted(static_cast<std::size_t>(maxPlayer) + 1),
          minPick(static_cast<std::size_t>(maxPlayer) + 1),
          maxPick(static_cast<std::size_t>(maxPlayer) + 1),
          pickSum(static_cast<std::size_t>(maxPlayer) + 1),
          byTeam((static_cast<std::size_t>(maxPlayer) + 1) *
                 static_cast<std::size_t>(teamCount + 1)),
          teams(teamCount) {}

    // Nothing is checked against the vectors here: player must be at most the constructor's
    // maxPlayer, and team at most teams.
    void add(int player, int team, int pick) {
        const auto p = static_cast<std::size_t>(player);
        // 0 stands for never drafted, so the first pick is stored as it is instead of competing
        // with 0. Picks 7 and then 4 leave minimum 4, maximum 7 and sum 11.
        minPick[p] = drafted[p] == 0 ? pick : std::min(minPick[p], pick);
        maxPick[p] = std::max(maxPick[p], pick);
        ++drafted[p];
        pickSum[p] += pick;
        // A row has teams + 1 counters so that team numbers starting at 1 index it directly: with
        // 12 teams, player 5 and team 3 land on 5 * 13 + 3 = 68.
        ++byTeam[p * static_cast<std::size_t>(teams + 1) + static_cast<std::size_t>(team)];
    }
    void merge(const Tally& other) {
        for (std::size_t p = 0; p < drafted.size(); ++p) {
            // Without this, the other tally's 0 for a player it never saw would win the minimum
            // below.
            if (other.drafted[p] == 0) continue;
            minPick[p] =
                drafted[p] == 0 ? other.minPick[p] : std::min(minPick[p], other.minPick[p]);
            maxPick[p] = std::max(maxPick[p], other.maxPick[p]);
            drafted[p] += other.drafted[p];
            pickSum[p] += other.pickSum[p];
        }
        for (std::size_t k = 0; k < byTeam.size(); ++k) byTeam[k] += other.byTeam[k];
    }
};

// A draft in memory with the given seed; its picks in order.
std::vector<std::pair<int, int>> draftOnce(const MockSetup& setup, std::uint64_t seed,
                                           std::vector<PlayerRecord>* poolRecords = nullptr,
                                           std::vector<int>* poolPlayers = nullptr) {
    // The files, the settings and the run are local to the call, so threads drafting at once share
    // only the const setup.
    NullProgress none;
    LeagueFile league;
    league.openReadOnly(setup.leaguePath, none, 0);
    PlayerFile players;
    players.open(setup.playerPath);
    DraftSettings settings = setup.settings;
    settings.seed = seed;
    PickOrder order;
    DraftRun run(league, players, settings, order, none);
    run.keepInMemory();
    run.prepare();
    if (poolPlayers) {
        // Both lists must be passed together, as only poolPlayers is tested. The records are
        // copied because the run and its files end with this call.
        const TakenTable& taken = run.pool().taken;
        for (int i = 1; i <= taken.size(); ++i) {
            const int p = taken.entry(i).player;
            if (taken.firstIndex(p) != i) continue;  // a second entry of the same player
            poolPlayers->push_back(p);
            poolRecords->push_back(*run.pool().playerRecord(p));
        }
    }
    run.runRounds();
    run.orderRosters();
    run.finish();
    return order.picks;
}

}  // namespace

MockResult runMockDrafts(const MockSetup& setup, int threads,
                         const std::function<void(int done)>& progress) {
    MockResult result;
    result.runs = setup.runs;
    // Entry 0 of draftInfo belongs to no team: 13 entries mean 12 teams.
    result.teams = static_cast<int>(setup.settings.draftInfo.size()) - 1;

    // The first run on this thread: it names the pool (and checks that the
    // draft can run at all before any thread starts).
    std::vector<PlayerRecord> records;
    std::vector<int> poolPlayers;
    const auto first = draftOnce(setup, setup.settings.seed, &records, &poolPlayers);
    // An empty pool has no largest element to dereference; 0 still gives a valid tally of one
    // slot.
    const int maxPlayer =
        poolPlayers.empty() ? 0 : *std::max_element(poolPlayers.begin(), poolPlayers.end());
    Tally total(maxPlayer, result.teams);
    for (std::size_t k = 0; k < first.size(); ++k)
        total.add(first[k].first, first[k].second, static_cast<int>(k) + 1);

    std::atomic<int> next{1};
    // Starts at 1 because the first run is already tallied.
    std::atomic<int> done{1};
    std::mutex merging;
    std::exception_ptr failure;
    std::atomic<bool> failed{false};
    auto work = [&] {
        Tally mine(maxPlayer, result.teams);
        try {
            // With 4 runs the threads claim 1, 2 and 3, and whoever draws 4 or more stops. The run
            // number is also the offset from the first seed.
            for (int run; (run = next.fetch_add(1)) < setup.runs;) {
                const auto picks =
                    draftOnce(setup, setup.settings.seed + static_cast<std::uint64_t>(run));
                for (std::size_t k = 0; k < picks.size(); ++k)
                    mine.add(picks[k].first, picks[k].second, static_cast<int>(k) + 1);
                ++done;
            }
        } catch (...) {
            // This guard ends with the catch block, which it must: the merge below locks the same
            // mutex again, and a std::mutex is not recursive.
            const std::lock_guard<std::mutex> lock(merging);
            if (!failure) failure = std::current_exception();
            // Leaves no run to claim, so the other threads stop after the draft they are in.
            next = setup.runs;
            failed = true;
        }
        const std::lock_guard<std::mutex> lock(merging);
        total.merge(mine);
    };
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // One run is already done, so 8 threads asked for 4 runs become 3.
    threads = std::max(1, std::min(threads, setup.runs - 1));
    std::vector<std::thread> pool;
    if (setup.runs > 1)
        for (int t = 0; t < threads; ++t) pool.emplace_back(work);
    // After a failure done may never reach the number of runs, so failed has to end the wait too.
    while (progress && done.load() < setup.runs && !failed.load()) {
        progress(done.load());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    for (std::thread& t : pool) t.join();
    // Rethrown only after the joins: the workers use this function's locals, and destroying a
    // joinable std::thread terminates the program.
    if (failure) std::rethrow_exception(failure);
    if (progress) progress(done.load());

    for (std::size_t i = 0; i < poolPlayers.size(); ++i) {
        const auto p = static_cast<std::size_t>(poolPlayers[i]);
        MockPlayer row;
        row.player = poolPlayers[i];
        row.record = records[i];
        row.drafted = total.drafted[p];
        row.pickSum = total.pickSum[p];
        row.minPick = total.minPick[p];
        row.maxPick = total.maxPick[p];
        for (int t = 1; t <= result.teams; ++t) {
            const int n = total.byTeam[p * static_cast<std::size_t>(result.teams + 1) +
                                       static_cast<std::size_t>(t)];
            // Strictly greater, so if teams 2 and 5 both took him 3 times, team 2 stays.
            if (n > row.topTeamRuns) {
                row.topTeamRuns = n;
                row.topTeam = t;
            }
        }
        result.players.push_back(row);
    }
    return result;
}

}  // namespace zandrel
