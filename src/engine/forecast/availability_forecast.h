#pragma once
// Will he still be there? For a human-owned team at its turn: the chance,
// player by player, that he is still available when the team's next turn
// comes, from continuations of the draft from this moment over the pick
// table (swaps, keepers and all). The team takes its recommendation now
// (for the recommended player himself: the pick it would make without
// him); then every pick up to its next turn is made as the draft makes it:
//
//   - a computer-owned team by the decision model's rules (its needs, the
//     filled-needs rule) on its ranked scores. In a draft without variance
//     that choice is known, so where every team on the way is the
//     computer's the continuation is the draft's own future: the figures
//     are 0 or 1, and a player who goes says at which pick and to whom. In
//     a draft with variance the forecast does not know the draft's noise
//     (that would tell the future): each continuation moves the scores the
//     team had before the noise by noise of the same size drawn afresh,
//     never from the draft's seed;
//   - another human-owned team by its queue (the first queued player still
//     there), then by its profile's scores moved by noise of half their
//     deviation: what it will choose is not known.
//
// Everything is decided by the setup: the same setup gives the same figures
// on every machine and whatever thread works them out.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zandrel {

class DraftRun;
class EvaluationImage;
struct HumanTurn;

// One pick between this turn and the team's next, as the pick table has it.
struct ForecastTurn {
    int team = 0;
    int pickNumber = 0;      // over the whole draft, 1-based
    int keeper = 0;          // the player his team keeps here, 0 for none
    int keeperCategory = 0;  // the kept player's category (0 for none)
    bool operator==(const ForecastTurn&) const = default;
};

struct ForecastSetup {
    // Every team's ranked block as the draft holds it (must outlive the
    // forecast), and, in a draft with variance, the computer-owned teams'
    // blocks ranked before the noise.
    const EvaluationImage* blocks = nullptr;
    std::shared_ptr<const EvaluationImage> plainBlocks;
    // The team asked, the player it takes now (its recommendation) and
    // whether it has a next turn at all.
    int team = 0;
    int ownPick = 0;
    bool nextTurn = false;
    // The picks after this turn up to the team's next one, in table order
    // (swaps, keepers and all): empty at the team's last turn.
    std::vector<ForecastTurn> turnsBefore;
    // By team 1..N (entry 0 unused): NeedCount by category, human-owned,
    // the queue of marked players (human-owned teams).
    std::vector<std::array<int, 10>> needs;
    std::vector<char> humanOwned;
    std::vector<std::vector<int>> queues;
    // By player record number: drafted already.
    std::vector<char> taken;
    // The noise: level times the team's score deviation; the computer's is
    // the draft's variance (0: none, its choices known).
    float computerLevel = 0.0f;
    float humanLevel = 0.5f;
    std::uint64_t seed = 0;
    int runs = 200;
};

// The setup for the turn being asked (turn.run must be set), the run's state
// copied: the forecast may be worked out while the run waits.
ForecastSetup forecastSetupFor(const DraftRun& run, const HumanTurn& turn);

// Where a player goes in every continuation alike: the pick and the team.
struct ForecastGone {
    int pickNumber = 0;  // 0: not the same in every continuation (or he stays)
    int team = 0;
    bool operator==(const ForecastGone&) const = default;
};

struct ForecastFigures {
    // By player record number: the share of the continuations in which he
    // is still there at the team's next turn (0 for players drafted
    // already), and where he goes when that is known.
    std::vector<float> chance;
    std::vector<ForecastGone> gone;
    bool operator==(const ForecastFigures&) const = default;
};

// Empty figures at the team's last turn, or when `cancel` is set.
ForecastFigures forecastFigures(const ForecastSetup& setup,
                                const std::atomic<bool>* cancel = nullptr);

// The chances of forecastFigures.
std::vector<float> forecastAvailability(const ForecastSetup& setup,
                                        const std::atomic<bool>* cancel = nullptr);

// The same worked out plainly: every place of a team's block weighed at
// every turn, and the continuations that pass over the recommendation
// worked out on their own. forecastFigures stops a team's walk once no
// later place can win even with the largest noise (the noise is bounded,
// the block in score order), weighs a place once per continuation, and
// works out both continuations of a seed together until they part. The
// tests hold the two equal.
ForecastFigures forecastFiguresReference(const ForecastSetup& setup);
std::vector<float> forecastAvailabilityReference(const ForecastSetup& setup);

// "87%": a chance as the lists show it.
std::string chanceText(float chance);
// "Next turn: 87% still available".
std::string forecastText(float chance);
// "Gone at pick 31, Brightwater Owls".
std::string goneText(int pickNumber, const std::string& teamName);

}  // namespace zandrel
