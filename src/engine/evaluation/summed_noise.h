#pragma once
// perturbScores by whole-number sums: the same scores, bit for bit, in
// fewer steps.
//
// Why the bits are the same: each of the noise's four uniforms is
// (draw + 0.5) / 65536, a 17-bit fraction, and every sum of them the plain
// steps make is a fraction of at most 19 bits over 65536, exact in a single.
// So the centred sum is exactly c / 65536 with the whole number
// c = d0 + d1 + d2 + d3 - 131070, and the noise, that times sqrt(3) rounded
// once, is c * sqrt(3) rounded, over 65536 (a power of two changes no bit
// of the rounding). The four draws are summed as integers two at a time in
// one 64-bit word; one conversion and two products remain of the twelve
// float steps. The plain sum and sum of squares of the scores stay as they
// are, each in the pool's order; the noise is drawn while the first of them
// runs, which waits on each addition in turn.
//
// What it buys, a whole 28-team `zandrel mock --runs 1000 --variance 1
// --snake --jobs 4`: see the commit that brought it.
#include <cstdint>

namespace zandrel {

// What perturbScores(scores, count, players, level, seed, team) leaves in
// scores, for any inputs.
void perturbScoresBySums(float* scores, int count, const std::int16_t* players, float level,
                         std::uint64_t seed, int team);

}  // namespace zandrel
