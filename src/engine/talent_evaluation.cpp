#include "engine/talent_evaluation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/byte_fields.h"
#include "engine/record_sort.h"
#include "engine/variance.h"
#include "league/positions.h"

namespace {

// The attribute codes of a group that count (1..8), in key order.
struct GroupKeys {
    std::array<int, ProfileLayout::kKeyCount> codes{};
    int count = 0;
};

GroupKeys groupKeys(const DraftProfile& profile, int group) {
    GroupKeys keys;
    for (int k = 1; k <= ProfileLayout::kKeyCount; ++k) {
        const int code = profile.key(group, k);
        if (code >= 1 && code <= kAttributeCount)
            keys.codes[static_cast<std::size_t>(keys.count++)] = code;
    }
    return keys;
}

float averageOf(const GroupKeys& keys, const std::array<std::uint8_t, 8>& ratings) {
    if (keys.count == 0) return 0.0f;
    int sum = 0;
    for (int i = 0; i < keys.count; ++i)
        sum += ratings[static_cast<std::size_t>(keys.codes[static_cast<std::size_t>(i)] - 1)];
    const float average = static_cast<float>(sum) / static_cast<float>(keys.count);
    return average;
}

}  // namespace

float keyAverage(const DraftProfile& profile, int group,
                 const std::array<std::uint8_t, 8>& ratings) {
    return averageOf(groupKeys(profile, group), ratings);
}

float standardScore(float rating, float mean, float sd) {
    if (!std::isfinite(sd) || !(sd > 0.0f)) return 0.0f;
    const float difference = rating - mean;
    const float z = difference / sd;
    return z;
}

float scorePlayer(float z, std::int16_t weight, float weightingFactor, std::int16_t youthExperience,
                  int years, float averageYears) {
    const float weightSum = static_cast<float>(weight) + weightingFactor;
    const float w = weightSum / 200.0f;
    float bonus = z * w;
    if (!(bonus > 0.0f)) bonus = -bonus;
    // The integer product first, then the division: yf for 7 is 30 / 100.
    const int youthPercent = (10 - youthExperience) * 10;
    const float yf = static_cast<float>(youthPercent) / 100.0f;
    const float share = 1.0f - yf;
    const float part = share * averageYears;
    const float threshold = part + averageYears;
    float penalty = 0.0f;
    if (static_cast<float>(years) > threshold) {
        penalty = z * yf;
        if (!(penalty > 0.0f)) penalty = -penalty;
    }
    const float gain = z + bonus;
    const float score = gain - penalty;
    return score;
}

namespace {

// What a team's profile says of one group, worked out once per team: the
// same single-precision steps scorePlayer takes for every player.
struct GroupRule {
    GroupKeys keys;
    float w = 0.0f;          // (weight + weightingFactor) / 200
    float yf = 0.0f;         // (10 - youthExperience) * 10 / 100
    float threshold = 0.0f;  // (1 - yf) * averageYears + averageYears
};

// The working arrays of one team's pass, kept from team to team.
struct TeamPass {
    std::vector<std::uint8_t> group;
    std::vector<float> rating;
    std::vector<std::int16_t> years;
    std::vector<float> score;
    std::vector<float> z;
    std::vector<std::uint32_t> from;

    void resize(std::size_t count) {
        group.resize(count);
        rating.resize(count);
        years.resize(count);
        score.resize(count);
        z.resize(count);
        from.resize(count);
    }
};

// One team's pass over `count` records in their current order at `current`:
// the team's ranked records, with its scores and z values, go to `ranked`,
// which must not overlap `current`.
void rankTeam(const std::uint8_t* current, int count, float averageYears,
              const DraftProfile& profile, float weightingFactor, float variance,
              std::uint64_t seed, int team, std::uint8_t* ranked, TeamPass& pass) {
    const auto n = static_cast<std::size_t>(count);
    pass.resize(n);
    std::array<GroupRule, kGroupCount + 1> rules{};
    for (int g = 1; g <= kGroupCount; ++g) {
        GroupRule& rule = rules[static_cast<std::size_t>(g)];
        rule.keys = groupKeys(profile, g);
        const float weightSum = static_cast<float>(profile.weight(g)) + weightingFactor;
        rule.w = weightSum / 200.0f;
        // The integer product first, then the division: yf for 7 is 30 / 100.
        const int youthPercent = (10 - profile.youthExperience(g)) * 10;
        rule.yf = static_cast<float>(youthPercent) / 100.0f;
        const float share = 1.0f - rule.yf;
        const float part = share * averageYears;
        rule.threshold = part + averageYears;
    }

    std::array<float, kGroupCount + 1> groupSum{};
    std::array<int, kGroupCount + 1> groupCount{};
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint8_t* record = current + k * PoolLayout::kSize;
        const int g = positionGroup(ByteFields::readInt16(record + PoolLayout::kPositionOffset));
        pass.group[k] = static_cast<std::uint8_t>(g);
        pass.years[k] = ByteFields::readInt16(record + PoolLayout::kYearsOffset);
        float rating = 0.0f;
        if (g != 0) {
            std::array<std::uint8_t, 8> ratings;
            std::copy_n(record + PoolLayout::kRatingsOffset, 8, ratings.begin());
            rating = averageOf(rules[static_cast<std::size_t>(g)].keys, ratings);
            groupSum[static_cast<std::size_t>(g)] = groupSum[static_cast<std::size_t>(g)] + rating;
            ++groupCount[static_cast<std::size_t>(g)];
        }
        pass.rating[k] = rating;
    }

    std::array<float, kGroupCount + 1> mean{};
    for (int g = 1; g <= kGroupCount; ++g) {
        if (groupCount[g] > 0) mean[g] = groupSum[g] / static_cast<float>(groupCount[g]);
    }

    std::array<float, kGroupCount + 1> squares{};
    for (std::size_t k = 0; k < n; ++k) {
        const int g = pass.group[k];
        if (g == 0) continue;
        const float d = pass.rating[k] - mean[static_cast<std::size_t>(g)];
        const float d2 = d * d;
        squares[static_cast<std::size_t>(g)] = squares[static_cast<std::size_t>(g)] + d2;
    }

    // NaN marks a group whose deviation is undefined; standardScore turns it into z = 0.
    std::array<float, kGroupCount + 1> sd{};
    for (int g = 1; g <= kGroupCount; ++g) {
        if (groupCount[g] < 2) {
            sd[g] = std::nanf("");
            continue;
        }
        const float groupVariance = squares[g] / static_cast<float>(groupCount[g] - 1);
        sd[g] = std::sqrt(groupVariance);
    }

    for (std::size_t k = 0; k < n; ++k) {
        const int g = pass.group[k];
        float z = 0.0f;
        float score = 0.0f;
        if (g != 0) {
            const GroupRule& rule = rules[static_cast<std::size_t>(g)];
            z = standardScore(pass.rating[k], mean[static_cast<std::size_t>(g)],
                              sd[static_cast<std::size_t>(g)]);
            // scorePlayer's steps, with the group's parts worked out above.
            float bonus = z * rule.w;
            if (!(bonus > 0.0f)) bonus = -bonus;
            float penalty = 0.0f;
            if (static_cast<float>(pass.years[k]) > rule.threshold) {
                penalty = z * rule.yf;
                if (!(penalty > 0.0f)) penalty = -penalty;
            }
            const float gain = z + bonus;
            score = gain - penalty;
        }
        pass.score[k] = score;
        pass.z[k] = z;
    }

    if (variance > 0.0f)
        perturbScores(
            pass.score.data(), count,
            [&](int k) {
                return poolEntryPlayer(current + static_cast<std::size_t>(k) * PoolLayout::kSize);
            },
            variance, seed, team);

    sortOrderOfSingles(pass.score.data(), n, true, pass.from.data());
    for (std::size_t b = 0; b < n; ++b) {
        const std::size_t k = pass.from[b];
        std::uint8_t* record = ranked + b * PoolLayout::kSize;
        std::memcpy(record, current + k * PoolLayout::kSize, PoolLayout::kSize);
        ByteFields::writeSingle(record + PoolLayout::kScoreOffset, pass.score[k]);
        ByteFields::writeSingle(record + PoolLayout::kRatingOffset, pass.z[k]);
    }
}

}  // namespace

void rateTeam(DraftPool& pool, const DraftProfile& profile, float weightingFactor, float variance,
              std::uint64_t seed, int team) {
    TeamPass pass;
    std::vector<std::uint8_t> ranked(pool.entries.size());
    rankTeam(pool.entries.data(), pool.size(), pool.averageYears, profile, weightingFactor,
             variance, seed, team, ranked.data(), pass);
    pool.entries.swap(ranked);
}

void evaluateTeams(DraftPool& pool, const std::vector<DraftProfile>& profiles,
                   const std::vector<std::string>& teamNames, float weightingFactor,
                   EvaluationImage& file, ProgressSink& progress, DraftObserver& observer,
                   float variance, std::uint64_t seed, const std::vector<bool>& varied) {
    const int teamCount = static_cast<int>(profiles.size()) - 1;
    const int count = pool.size();
    if (teamCount > file.teamCount() || count != file.poolCount())
        throw std::invalid_argument("the evaluation file does not fit the pool");
    TeamPass pass;
    // Each team ranks the pool in the order the team before it left it:
    // its own block is the next team's pool.
    const std::uint8_t* current = pool.entries.data();
    for (int t = 1; t <= teamCount; ++t) {
        observer.statusChanged(teamNames[static_cast<std::size_t>(t)] + " Building Depth Chart");
        const bool moved =
            static_cast<std::size_t>(t) < varied.size() && varied[static_cast<std::size_t>(t)];
        std::uint8_t* block = file.block(t);
        rankTeam(current, count, pool.averageYears, profiles[static_cast<std::size_t>(t)],
                 weightingFactor, moved ? variance : 0.0f, seed, t, block, pass);
        current = block;

        // The gauge moves at each multiple of P \ 3, as when the block was
        // written record by record.
        progress.begin(teamNames[static_cast<std::size_t>(t)] + " Evaluating Talent");
        progress.setMax(count);
        progress.setMin(1);
        const int step = count / 3;
        if (step > 0)
            for (int n = step; n <= count; n += step) progress.setValue(n);
        progress.end();
    }
    // The pool is left as the last team ranked it.
    if (teamCount >= 1 && count > 0) std::memcpy(pool.entries.data(), current, pool.entries.size());
    observer.statusChanged("");
}
