// The noise by whole-number sums against the plain steps: the same scores,
// bit for bit, for every shape of pass.
#include "engine/evaluation/summed_noise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/evaluation/variance.h"

namespace zandrel {

namespace {

std::uint32_t nextRandom(std::uint64_t& state) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::uint32_t>(state >> 33);
}

std::vector<std::uint32_t> bitsOf(const std::vector<float>& values) {
    std::vector<std::uint32_t> bits(values.size());
    if (!values.empty()) std::memcpy(bits.data(), values.data(), values.size() * sizeof(float));
    return bits;
}

struct Pass {
    std::vector<float> scores;
    std::vector<std::int16_t> players;
};

// A team's scores of a pool of `count` in one of several shapes, and the
// record numbers of its players (any int16, repeats allowed).
Pass shapedPass(int shape, int count, std::uint64_t& state) {
    Pass pass;
    for (int k = 0; k < count; ++k) {
        float score = 0.0f;
        switch (shape) {
            case 0:  // z-like scores of a pass
                score = static_cast<float>(static_cast<std::int32_t>(nextRandom(state))) / 7e8f;
                break;
            case 1:  // a few values, many equal
                score = static_cast<float>(nextRandom(state) % 5) * 0.25f - 0.5f;
                break;
            case 2:  // magnitudes far apart
                score = std::ldexp(1.0f + static_cast<float>(k % 13) / 16.0f,
                                   static_cast<int>(nextRandom(state) % 60) - 30);
                break;
            case 3:  // one score every player shares: a deviation of 0
                score = 1.5f;
                break;
            default:  // a NaN or an infinity among them
                score = k == count / 2 ? (count % 2 ? std::numeric_limits<float>::quiet_NaN()
                                                    : std::numeric_limits<float>::infinity())
                                       : static_cast<float>(k);
                break;
        }
        pass.scores.push_back(score);
        pass.players.push_back(static_cast<std::int16_t>(nextRandom(state)));
    }
    return pass;
}

TEST(SummedNoise, MovesEveryScoreAsThePlainStepsDoBitForBit) {
    std::uint64_t state = 5;
    const float levels[] = {0.0f, -1.0f, 0.001f, 0.5f, 1.0f, 3.0f};
    const std::uint64_t seeds[] = {0u, 1u, 2024u, 0xFFFFFFFFFFFFFFFFull};
    int compared = 0;
    for (const int count : {0, 1, 2, 3, 45, 1260, 4995}) {
        for (int shape = 0; shape <= 4; ++shape) {
            for (const float level : levels) {
                for (const std::uint64_t seed : seeds) {
                    const Pass pass = shapedPass(shape, count, state);
                    const int team = static_cast<int>(nextRandom(state) % 112);
                    std::vector<float> plain = pass.scores, summed = pass.scores;
                    perturbScores(plain.data(), count, pass.players.data(), level, seed, team);
                    perturbScoresBySums(summed.data(), count, pass.players.data(), level, seed,
                                        team);
                    ASSERT_EQ(bitsOf(summed), bitsOf(plain))
                        << count << " scores, shape " << shape << ", level " << level << ", seed "
                        << seed << ", team " << team;
                    if (level > 0.0f && count >= 2 && shape != 3 && shape != 4)
                        compared += bitsOf(plain) != bitsOf(pass.scores);
                }
            }
        }
    }
    // The passes compared were moved, not left as they came.
    EXPECT_GT(compared, 100);
}

// Every sum of four draws the noise can be made of: draw patterns at the
// ends and throughout, each through a whole pass of one player.
TEST(SummedNoise, EveryDrawPatternGivesThePlainNoise) {
    std::uint64_t state = 99;
    for (int round = 0; round < 2000; ++round) {
        const std::uint64_t seed =
            (static_cast<std::uint64_t>(nextRandom(state)) << 32) | nextRandom(state);
        std::vector<std::int16_t> players(256);
        for (std::int16_t& p : players) p = static_cast<std::int16_t>(nextRandom(state));
        std::vector<float> scores(256);
        for (std::size_t k = 0; k < scores.size(); ++k) scores[k] = static_cast<float>(k % 17);
        std::vector<float> plain = scores, summed = scores;
        const int team = round % 112;
        perturbScores(plain.data(), 256, players.data(), 1.0f, seed, team);
        perturbScoresBySums(summed.data(), 256, players.data(), 1.0f, seed, team);
        ASSERT_EQ(bitsOf(summed), bitsOf(plain)) << "seed " << seed << ", team " << team;
    }
}

}  // namespace

}  // namespace zandrel
