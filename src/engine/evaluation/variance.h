#pragma once
// Seeded variance for computer-owned teams: before a team's ranked list is
// ordered, every pool player's score is moved by
//
//     score + V * sd * n(seed, team, player)
//
// where sd is the standard deviation of that team's scores over the pool and
// n a noise of mean 0 and standard deviation 1 drawn from the seed, the team
// number and the player's record number only: a counter-based generator, so a
// varied draft is decided by its settings alone, whatever the threads, the
// order of work or the machine. n is the sum of four uniform numbers, centred
// and scaled, in exact single-precision steps (no library function whose
// last bit may differ between platforms). V = 0 changes nothing.
#include <cstdint>

#include "engine/draft/draft_settings.h"
#include "engine/pool/draft_pool.h"

namespace zandrel {

// n(seed, team, player): about -3.46 to 3.46, mean 0, standard deviation 1.
float varianceNoise(std::uint64_t seed, int team, int player);

// The generator's step: a 64-bit mix (SplitMix64's finaliser).
inline std::uint64_t varianceMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The noise of one seed and team, player by player: the part drawn from the
// seed and the team is drawn once. noise(player) is varianceNoise(seed,
// team, player), bit for bit.
class VarianceStream {
  public:
    VarianceStream(std::uint64_t seed, int team);
    float noise(int player) const;
    // The 64 bits the player's noise is drawn from: its four 16-bit draws,
    // the lowest first.
    std::uint64_t bits(int player) const {
        return varianceMix(teamBits_ + static_cast<std::uint64_t>(player));
    }

  private:
    std::uint64_t teamBits_;
};

// A team's scores of the pool, in the pool's current order, moved as above;
// players[k] is the record number of the player whose score is scores[k].
void perturbScores(float* scores, int count, const std::int16_t* players, float level,
                   std::uint64_t seed, int team);

}  // namespace zandrel
