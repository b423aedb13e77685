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
// same single-precision steps keyAverage and scorePlayer take for every
// player. Group 0 (no position group) has no keys and never counts.
struct GroupRule {
    // How many times each attribute is named among the keys: the key sum is
    // the same integer as the sum key by key.
    std::array<std::uint8_t, kAttributeCount> times{};
    float keyCount = 1.0f;   // the divisor of the key sum (1 with no key)
    bool hasKeys = false;    // with no key the average is 0
    float w = 0.0f;          // (weight + weightingFactor) / 200
    float yf = 0.0f;         // (10 - youthExperience) * 10 / 100
    float threshold = 0.0f;  // (1 - yf) * averageYears + averageYears
};

// The working arrays of one team's pass, kept from team to team.
struct TeamPass {
    std::vector<std::uint8_t> group;
    std::vector<float> rating;
    std::vector<float> score;
    std::vector<float> z;
    std::vector<std::uint32_t> from;

    void resize(std::size_t count) {
        group.resize(count);
        rating.resize(count);
        score.resize(count);
        z.resize(count);
        from.resize(count);
    }
};

// One team's pass over `count` records in their current order at `current`:
// the team's ranked records, with its scores and z values, go to `ranked`,
// which must not overlap `current`. The loops choose with selects rather
// than branches; every value is the one the steps above give.
void rankTeam(const std::uint8_t* current, int count, float averageYears,
              const DraftProfile& profile, float weightingFactor, float variance,
              std::uint64_t seed, int team, std::uint8_t* ranked, TeamPass& pass) {
    const auto n = static_cast<std::size_t>(count);
    pass.resize(n);
    std::array<GroupRule, kGroupCount + 1> rules{};
    for (int g = 1; g <= kGroupCount; ++g) {
        GroupRule& rule = rules[static_cast<std::size_t>(g)];
        const GroupKeys keys = groupKeys(profile, g);
        for (int k = 0; k < keys.count; ++k)
            ++rule.times[static_cast<std::size_t>(keys.codes[static_cast<std::size_t>(k)] - 1)];
        rule.hasKeys = keys.count > 0;
        if (rule.hasKeys) rule.keyCount = static_cast<float>(keys.count);
        const float weightSum = static_cast<float>(profile.weight(g)) + weightingFactor;
        rule.w = weightSum / 200.0f;
        // The integer product first, then the division: yf for 7 is 30 / 100.
        const int youthPercent = (10 - profile.youthExperience(g)) * 10;
        rule.yf = static_cast<float>(youthPercent) / 100.0f;
        const float share = 1.0f - rule.yf;
        const float part = share * averageYears;
        rule.threshold = part + averageYears;
    }

    // Group 0 gathers sums too, which nothing reads.
    std::array<float, kGroupCount + 1> groupSum{};
    std::array<int, kGroupCount + 1> groupCount{};
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint8_t* record = current + k * PoolLayout::kSize;
        const int g = positionGroup(ByteFields::readInt16(record + PoolLayout::kPositionOffset));
        const GroupRule& rule = rules[static_cast<std::size_t>(g)];
        int sum = 0;
        for (std::size_t a = 0; a < kAttributeCount; ++a)
            sum += rule.times[a] * record[PoolLayout::kRatingsOffset + a];
        const float average = static_cast<float>(sum) / rule.keyCount;
        const float rating = rule.hasKeys ? average : 0.0f;
        pass.group[k] = static_cast<std::uint8_t>(g);
        pass.rating[k] = rating;
        groupSum[static_cast<std::size_t>(g)] = groupSum[static_cast<std::size_t>(g)] + rating;
        ++groupCount[static_cast<std::size_t>(g)];
    }

    std::array<float, kGroupCount + 1> mean{};
    for (int g = 1; g <= kGroupCount; ++g) {
        if (groupCount[g] > 0) mean[g] = groupSum[g] / static_cast<float>(groupCount[g]);
    }

    std::array<float, kGroupCount + 1> squares{};
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t g = pass.group[k];
        const float d = pass.rating[k] - mean[g];
        const float d2 = d * d;
        squares[g] = squares[g] + d2;
    }

    // z is 0 in a group whose deviation is undefined (fewer than two
    // players) or not a finite number above 0, as standardScore has it.
    std::array<float, kGroupCount + 1> sd{};
    std::array<bool, kGroupCount + 1> spread{};
    for (int g = 1; g <= kGroupCount; ++g) {
        if (groupCount[g] < 2) continue;
        const float groupVariance = squares[g] / static_cast<float>(groupCount[g] - 1);
        sd[g] = std::sqrt(groupVariance);
        spread[g] = std::isfinite(sd[g]) && sd[g] > 0.0f;
    }
    std::array<float, kGroupCount + 1> divisor{};
    for (int g = 0; g <= kGroupCount; ++g) divisor[g] = spread[g] ? sd[g] : 1.0f;

    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t g = pass.group[k];
        const GroupRule& rule = rules[g];
        const float difference = pass.rating[k] - mean[g];
        const float quotient = difference / divisor[g];
        const float z = spread[g] ? quotient : 0.0f;
        const float product = z * rule.w;
        const float bonus = product > 0.0f ? product : -product;
        const float years = static_cast<float>(
            ByteFields::readInt16(current + k * PoolLayout::kSize + PoolLayout::kYearsOffset));
        const float share = z * rule.yf;
        const float penalty = years > rule.threshold ? (share > 0.0f ? share : -share) : 0.0f;
        const float gain = z + bonus;
        const float score = gain - penalty;
        pass.score[k] = g != 0 ? score : 0.0f;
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
