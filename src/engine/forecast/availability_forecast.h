#pragma once
// Will he still be there? For a human-owned team at its turn: the chance,
// player by player, that he is still available when the team's next turn
// comes, from seeded continuations of the draft from this moment. In each
// continuation the other teams take their turns up to that next one by the
// decision model's rules (their needs, the filled-needs rule): a human-owned
// team as its profile would, a computer-owned team by its ranked scores
// moved by seeded noise of the draft's variance (0.5 when the draft has
// none), as a varied draft moves them. This turn's own pick is left out: the
// chance is that of a player the team passes over now.
//
// Everything is decided by the setup: the same setup gives the same figures
// on every machine and whatever thread works them out.
#include <array>
#include <atomic>
#include <cstdint>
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
    const EvaluationImage* blocks = nullptr;  // must outlive the forecast
    // The picks after this turn up to the team's next one, in table order
    // (swaps, keepers and all): empty at the team's last turn.
    std::vector<ForecastTurn> turnsBefore;
    // By team 1..N (entry 0 unused): NeedCount by category, human-owned.
    std::vector<std::array<int, 10>> needs;
    std::vector<char> humanOwned;
    // By player record number: drafted already.
    std::vector<char> taken;
    float level = 0.5f;  // the noise: level times the team's score deviation
    std::uint64_t seed = 0;
    int runs = 200;
};

// The setup for the turn being asked (turn.run must be set), the run's state
// copied: the forecast may be worked out while the run waits.
ForecastSetup forecastSetupFor(const DraftRun& run, const HumanTurn& turn);

// By player record number: the share of the runs in which he was still
// available at the team's next turn (0 for players drafted already). With
// `cancel` set the work stops early and returns an empty list.
std::vector<float> forecastAvailability(const ForecastSetup& setup,
                                        const std::atomic<bool>* cancel = nullptr);

// The same worked out plainly: every acceptable place of a team's block
// weighed at every turn, where forecastAvailability stops a team's walk
// once no later place can win even with the largest noise (the noise is
// bounded, the block in score order). The tests hold the two equal.
std::vector<float> forecastAvailabilityReference(const ForecastSetup& setup);

// "87%": a chance as the lists show it.
std::string chanceText(float chance);
// "Next turn: 87% still available".
std::string forecastText(float chance);

}  // namespace zandrel
