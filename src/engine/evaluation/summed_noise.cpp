/*
 * Moves each score by its player's noise, scaled by the level and the standard deviation of the
 * scores as they came in. One pass sums the scores and draws the noise, a second measures the
 * spread, and a third changes the scores, which must wait until the spread is known.
 */
#include "engine/evaluation/summed_noise.h"

#include <cmath>
#include <vector>

#include "engine/evaluation/variance.h"

namespace zandrel {

namespace {

// The noise of the draws in `bits`, as VarianceStream::noise makes it.
inline float noiseOfDraws(std::uint64_t bits) {
    constexpr std::uint64_t kLowHalves = 0x0000FFFF0000FFFFull;
    // Adds neighbouring 16-bit draws in two 32-bit lanes. A lane holds at most 131070, so no carry
    // reaches the other.
    const std::uint64_t pairs = (bits & kLowHalves) + ((bits >> 16) & kLowHalves);
    const std::uint64_t draws = (pairs & 0xFFFFFFFFull) + (pairs >> 32);
    // Four draws total 0 to 262140, so this centres them on zero; the highest total gives noise of
    // about 3.464.
    const int centred = static_cast<int>(draws) - 131070;
    const float scaled = static_cast<float>(centred) * 1.7320508f;
    const float noise = scaled * (1.0f / 65536.0f);
    return noise;
}

}  // namespace

void perturbScoresBySums(float* scores, int count, const std::int16_t* players, float level,
                         std::uint64_t seed, int team) {
    // Written as a negation so that a NaN level also returns; below two scores the division by
    // count - 1 has no meaning.
    if (!(level > 0.0f) || count < 2) return;
    // The thread's, kept from pass to pass.
    thread_local std::vector<float> noiseKept;
    if (noiseKept.size() < static_cast<std::size_t>(count))
        noiseKept.resize(static_cast<std::size_t>(count));
    float* const noise = noiseKept.data();
    const VarianceStream stream(seed, team);
    float sum = 0.0f;
    for (int k = 0; k < count; ++k) {
        sum = sum + scores[k];
        noise[k] = noiseOfDraws(stream.bits(players[k]));
    }
    const float mean = sum / static_cast<float>(count);
    float squares = 0.0f;
    for (int k = 0; k < count; ++k) {
        const float d = scores[k] - mean;
        const float d2 = d * d;
        squares = squares + d2;
    }
    const float variance = squares / static_cast<float>(count - 1);
    const float sd = std::sqrt(variance);
    const float scale = level * sd;
    for (int k = 0; k < count; ++k) {
        const float moved = scale * noise[k];
        const float perturbed = scores[k] + moved;
        scores[k] = perturbed;
    }
}

}  // namespace zandrel
