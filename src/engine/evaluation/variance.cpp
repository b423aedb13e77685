/*
 * Turns a seed, team and player number into repeatable noise, and shifts a team's scores in place
 * by that noise, scaled to their own spread.
 */
#include "engine/evaluation/variance.h"

#include <cmath>

#include "engine/pool/pool_entry.h"
#include "files/byte_fields.h"

namespace zandrel {

// The seed is mixed before the team is added: with a plain sum, seed 5, team 2 would share the
// stream of seed 6, team 1.
VarianceStream::VarianceStream(std::uint64_t seed, int team)
    : teamBits_(varianceMix(varianceMix(seed) + static_cast<std::uint64_t>(team))) {}

float VarianceStream::noise(int player) const {
    const std::uint64_t bits = this->bits(player);
    // Four 16-bit draws, each exactly representable as a float in (0, 1).
    float u[4];
    for (int k = 0; k < 4; ++k) {
        const auto draw = static_cast<float>((bits >> (16 * k)) & 0xFFFF);
        // The half keeps both ends out: 0 gives 0.5 / 65536, 65535 gives 65535.5 / 65536.
        const float scaled = draw + 0.5f;
        u[k] = scaled / 65536.0f;
    }
    const float low = u[0] + u[1];
    const float high = u[2] + u[3];
    const float sum = low + high;
    const float centred = sum - 2.0f;
    // The sum of four uniforms has variance 4/12; sqrt(3) brings it to 1.
    const float noise = centred * 1.7320508f;
    return noise;
}

float varianceNoise(std::uint64_t seed, int team, int player) {
    return VarianceStream(seed, team).noise(player);
}

void perturbScores(float* scores, int count, const std::int16_t* players, float level,
                   std::uint64_t seed, int team) {
    // The negated test also returns on a NaN level; a single score would make the divisor count -
    // 1 zero.
    if (!(level > 0.0f) || count < 2) return;
    float sum = 0.0f;
    for (int k = 0; k < count; ++k) sum = sum + scores[k];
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
    const VarianceStream stream(seed, team);
    for (int k = 0; k < count; ++k) {
        // Keyed by record number, not k, so the pool's order doesn't change a player's noise.
        const float moved = scale * stream.noise(players[k]);
        const float perturbed = scores[k] + moved;
        scores[k] = perturbed;
    }
}

}  // namespace zandrel
