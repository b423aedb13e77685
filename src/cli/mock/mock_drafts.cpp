#include "cli/mock/mock_drafts.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "cli/mock/process_limits.h"
#include "engine/draft/draft_observer.h"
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
    void pickMade(const DraftPick& pick) override { picks.push_back({pick.player, pick.team}); }
};

// One thread's tallies, by player record number.
struct Tally {
    std::vector<int> drafted, minPick, maxPick;
    std::vector<long long> pickSum;
    std::vector<int> byTeam;  // [player * (teams + 1) + team]
    int teams = 0;
    // With detail: [player * picks + pick - 1], and the focus team's picks.
    std::vector<int> atPick;
    int picks = 0;
    std::vector<MockTeamPick> teamPicks;  // left and taken by player record number here

    Tally(int maxPlayer, int teamCount)
        : drafted(static_cast<std::size_t>(maxPlayer) + 1),
          minPick(static_cast<std::size_t>(maxPlayer) + 1),
          maxPick(static_cast<std::size_t>(maxPlayer) + 1),
          pickSum(static_cast<std::size_t>(maxPlayer) + 1),
          byTeam((static_cast<std::size_t>(maxPlayer) + 1) *
                 static_cast<std::size_t>(teamCount + 1)),
          teams(teamCount) {}

    void add(int player, int team, int pick) {
        const auto p = static_cast<std::size_t>(player);
        minPick[p] = drafted[p] == 0 ? pick : std::min(minPick[p], pick);
        maxPick[p] = std::max(maxPick[p], pick);
        ++drafted[p];
        pickSum[p] += pick;
        ++byTeam[p * static_cast<std::size_t>(teams + 1) + static_cast<std::size_t>(team)];
    }
    void keepDetail(int maxPlayer) {
        picks = 45 * teams;
        atPick.assign((static_cast<std::size_t>(maxPlayer) + 1) * static_cast<std::size_t>(picks),
                      0);
    }
    // One run's picks: where each went, and at each of the focus team's
    // picks who was still there (every pool player not taken before it).
    void addDetail(const std::vector<std::pair<int, int>>& order, int focusTeam,
                   const std::vector<int>& poolPlayers) {
        const std::size_t players = drafted.size();
        std::vector<int> takenAt(players, 1 << 30);
        for (std::size_t k = 0; k < order.size(); ++k) {
            const auto p = static_cast<std::size_t>(order[k].first);
            takenAt[p] = static_cast<int>(k);
            if (static_cast<int>(k) < picks) ++atPick[p * static_cast<std::size_t>(picks) + k];
        }
        std::size_t mine = 0;
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (order[k].second != focusTeam) continue;
            if (teamPicks.size() <= mine) {
                teamPicks.emplace_back();
                teamPicks.back().left.assign(players, 0);
                teamPicks.back().taken.assign(players, 0);
            }
            MockTeamPick& at = teamPicks[mine++];
            ++at.runs;
            at.pickSum += static_cast<long long>(k) + 1;
            ++at.taken[static_cast<std::size_t>(order[k].first)];
            for (const int p : poolPlayers)
                if (takenAt[static_cast<std::size_t>(p)] >= static_cast<int>(k))
                    ++at.left[static_cast<std::size_t>(p)];
        }
    }
    void merge(const Tally& other) {
        for (std::size_t p = 0; p < drafted.size(); ++p) {
            if (other.drafted[p] == 0) continue;
            minPick[p] =
                drafted[p] == 0 ? other.minPick[p] : std::min(minPick[p], other.minPick[p]);
            maxPick[p] = std::max(maxPick[p], other.maxPick[p]);
            drafted[p] += other.drafted[p];
            pickSum[p] += other.pickSum[p];
        }
        for (std::size_t k = 0; k < byTeam.size(); ++k) byTeam[k] += other.byTeam[k];
        for (std::size_t k = 0; k < atPick.size(); ++k) atPick[k] += other.atPick[k];
        for (std::size_t k = 0; k < other.teamPicks.size(); ++k) {
            if (teamPicks.size() <= k) {
                teamPicks.push_back(other.teamPicks[k]);
                continue;
            }
            MockTeamPick& at = teamPicks[k];
            at.runs += other.teamPicks[k].runs;
            at.pickSum += other.teamPicks[k].pickSum;
            for (std::size_t p = 0; p < at.left.size(); ++p) {
                at.left[p] += other.teamPicks[k].left[p];
                at.taken[p] += other.teamPicks[k].taken[p];
            }
        }
    }
};

// The plan's picks: a planned team's turn takes its player while he is
// there; every other answer follows the team's profile.
class PlannedPicks : public PickSource {
  public:
    explicit PlannedPicks(const std::vector<PlannedPick>& plan) : plan_(plan) {}
    PickAnswer choosePick(const HumanTurn& turn) override {
        for (const PlannedPick& p : plan_)
            if (p.team == turn.evalTeam && p.round == turn.round && turn.pool != nullptr &&
                turn.pool->taken.contains(p.player) && !turn.pool->taken.isTaken(p.player))
                return PickAnswer::choose(p.player);
        return PickAnswer::followProfile();
    }

  private:
    const std::vector<PlannedPick>& plan_;
};

// One thread's draft in memory: the league read, the pool built and the
// profiles loaded once, then run again for each seed.
class Drafter {
  public:
    explicit Drafter(const MockSetup& setup) : setup_(setup) {}

    // The picks of the draft with this seed, in order. The first call also
    // names the pool, when asked: its size, and each player once with his
    // record.
    const std::vector<std::pair<int, int>>& picks(std::uint64_t seed,
                                                  std::vector<PlayerRecord>* poolRecords = nullptr,
                                                  std::vector<int>* poolPlayers = nullptr,
                                                  int* poolSize = nullptr) {
        order_.picks.clear();
        if (run_) {
            run_->reseed(seed);
        } else {
            league_.openReadOnly(setup_.leaguePath, none_, 0);
            players_.open(setup_.playerPath);
            DraftSettings settings = setup_.settings;
            settings.seed = seed;
            // A team with a plan is asked its picks, as a human owner is.
            for (const PlannedPick& p : setup_.plan)
                settings.draftInfo.at(static_cast<std::size_t>(p.team)).owner = Owner::Human;
            run_ = std::make_unique<DraftRun>(league_, players_, settings, order_, none_,
                                              setup_.plan.empty() ? nullptr : &planned_);
            run_->keepInMemory();
            // Who took whom at which pick is all the tallies read.
            run_->keepOnlyWhoTookWhom();
            run_->prepare();
        }
        if (poolSize) *poolSize = run_->pool().size();
        if (poolPlayers) {
            const TakenTable& taken = run_->pool().taken;
            for (int i = 1; i <= taken.size(); ++i) {
                const int p = taken.entry(i).player;
                if (taken.firstIndex(p) != i) continue;  // a second entry of the same player
                poolPlayers->push_back(p);
                poolRecords->push_back(*run_->pool().playerRecord(p));
            }
        }
        // Where each player went is all a mock draft keeps: the rosters are
        // not ordered and nothing is written.
        run_->runRounds();
        return order_.picks;
    }

  private:
    const MockSetup& setup_;
    NullProgress none_;
    LeagueFile league_;
    PlayerFile players_;
    PickOrder order_;
    PlannedPicks planned_{setup_.plan};
    std::unique_ptr<DraftRun> run_;
};

std::uint64_t draftMemory(int teams, int poolSize) {
    // What a draft holds at its peak grows with each team's view of each
    // pool entry (its evaluation block: the entries in its order, its scores
    // and z values; with variance no two teams share one): measured at
    // about 20 bytes each with the draft's picks (11 MB a draft at 111
    // teams), 30 with a margin, plus the pool and the league.
    constexpr std::uint64_t kPerTeamAndEntry = 30;
    constexpr std::uint64_t kFixed = 4u << 20;
    return kPerTeamAndEntry * static_cast<std::uint64_t>(std::max(teams, 1)) *
               static_cast<std::uint64_t>(std::max(poolSize, 1)) +
           kFixed;
}

}  // namespace

int mockDraftsAtOnce(int jobs, int runs, std::uint64_t perDraft, std::uint64_t available) {
    if (jobs <= 0) jobs = processorsAllowed();
    // Three quarters of what is free, so the machine keeps some for itself.
    if (available > 0 && perDraft > 0) {
        const std::uint64_t fit = available / 4 * 3 / perDraft;
        jobs = static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(jobs),
                                                        std::max<std::uint64_t>(fit, 1)));
    }
    return std::max(1, std::min(jobs, runs));
}

MockResult runMockDrafts(const MockSetup& setup, int threads,
                         const std::function<void(int done)>& progress) {
    MockResult result;
    result.runs = setup.runs;
    result.teams = static_cast<int>(setup.settings.draftInfo.size()) - 1;

    // The first run on this thread: it names the pool (and checks that the
    // draft can run at all before any thread starts).
    std::vector<PlayerRecord> records;
    std::vector<int> poolPlayers;
    int poolSize = 0;
    const std::vector<std::pair<int, int>> first =
        Drafter(setup).picks(setup.settings.seed, &records, &poolPlayers, &poolSize);
    const int maxPlayer =
        poolPlayers.empty() ? 0 : *std::max_element(poolPlayers.begin(), poolPlayers.end());
    Tally total(maxPlayer, result.teams);
    if (setup.detail) total.keepDetail(maxPlayer);
    for (std::size_t k = 0; k < first.size(); ++k)
        total.add(first[k].first, first[k].second, static_cast<int>(k) + 1);
    if (setup.detail) total.addDetail(first, setup.focusTeam, poolPlayers);

    // The runs left, shared by the threads; the calling thread waits until
    // the last ends (or, to show progress, until one ends).
    std::mutex lock;
    std::condition_variable changed;
    int next = 1, done = 1, working = 0;
    std::exception_ptr failure;
    auto work = [&] {
        Tally mine(maxPlayer, result.teams);
        if (setup.detail) mine.keepDetail(maxPlayer);
        std::unique_ptr<Drafter> drafter;
        std::unique_lock<std::mutex> held(lock);
        while (!failure && next < setup.runs) {
            const int run = next++;
            held.unlock();
            try {
                if (!drafter) drafter = std::make_unique<Drafter>(setup);
                const auto& picks =
                    drafter->picks(setup.settings.seed + static_cast<std::uint64_t>(run));
                for (std::size_t k = 0; k < picks.size(); ++k)
                    mine.add(picks[k].first, picks[k].second, static_cast<int>(k) + 1);
                if (setup.detail) mine.addDetail(picks, setup.focusTeam, poolPlayers);
                held.lock();
                ++done;
            } catch (...) {
                held.lock();
                if (!failure) failure = std::current_exception();
            }
            if (progress) changed.notify_one();
        }
        total.merge(mine);
        --working;
        changed.notify_one();
    };
    threads = mockDraftsAtOnce(threads, setup.runs - 1, draftMemory(result.teams, poolSize),
                               memoryAllowed());
    result.workers = setup.runs > 1 ? threads : 0;
    std::vector<std::thread> pool;
    if (setup.runs > 1) {
        working = threads;
        for (int t = 0; t < threads; ++t) pool.emplace_back(work);
    }
    {
        std::unique_lock<std::mutex> held(lock);
        int shown = -1;
        while (working > 0) {
            if (progress && done != shown) {
                shown = done;
                held.unlock();
                progress(shown);
                held.lock();
            }
            changed.wait(held);
        }
    }
    for (std::thread& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
    if (progress) progress(done);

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
            if (n > row.topTeamRuns) {
                row.topTeamRuns = n;
                row.topTeam = t;
            }
        }
        if (setup.detail) {
            const auto from = total.atPick.begin() + static_cast<std::ptrdiff_t>(
                                                         p * static_cast<std::size_t>(total.picks));
            row.atPick.assign(from, from + total.picks);
            const auto teams =
                total.byTeam.begin() +
                static_cast<std::ptrdiff_t>(p * static_cast<std::size_t>(result.teams + 1));
            row.byTeam.assign(teams, teams + result.teams + 1);
        }
        result.players.push_back(row);
    }
    // The focus team's picks by row of the players, as the page reads them.
    for (const MockTeamPick& at : total.teamPicks) {
        MockTeamPick byRow;
        byRow.runs = at.runs;
        byRow.pickSum = at.pickSum;
        for (const int p : poolPlayers) {
            byRow.left.push_back(at.left[static_cast<std::size_t>(p)]);
            byRow.taken.push_back(at.taken[static_cast<std::size_t>(p)]);
        }
        result.teamPicks.push_back(std::move(byRow));
    }
    return result;
}

}  // namespace zandrel
