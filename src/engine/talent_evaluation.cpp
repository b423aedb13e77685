#include "engine/talent_evaluation.h"

#include <algorithm>
#include <cmath>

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

void rateTeam(DraftPool& pool, const DraftProfile& profile, float weightingFactor, float variance,
              std::uint64_t seed, int team) {
    const int count = pool.size();
    // The fields the pass reads, decoded once; the results go back into the
    // records before the sort.
    struct Working {
        int group;
        float rating;
        std::int16_t years;
    };
    std::vector<Working> work(static_cast<std::size_t>(count));
    std::array<GroupKeys, kGroupCount + 1> keys{};
    for (int g = 1; g <= kGroupCount; ++g)
        keys[static_cast<std::size_t>(g)] = groupKeys(profile, g);
    std::array<float, kGroupCount + 1> groupSum{};
    std::array<int, kGroupCount + 1> groupCount{};

    for (int n = 1; n <= count; ++n) {
        // Only the fields the pass reads, straight from the record.
        const std::uint8_t* record = pool.record(n);
        Working& w = work[static_cast<std::size_t>(n - 1)];
        w.group = positionGroup(ByteFields::readInt16(record + PoolLayout::kPositionOffset));
        w.years = ByteFields::readInt16(record + PoolLayout::kYearsOffset);
        w.rating = 0.0f;
        if (w.group != 0) {
            std::array<std::uint8_t, 8> ratings;
            std::copy_n(record + PoolLayout::kRatingsOffset, 8, ratings.begin());
            w.rating = averageOf(keys[static_cast<std::size_t>(w.group)], ratings);
            groupSum[w.group] = groupSum[w.group] + w.rating;
            groupCount[w.group] = groupCount[w.group] + 1;
        }
    }

    std::array<float, kGroupCount + 1> mean{};
    for (int g = 1; g <= kGroupCount; ++g) {
        if (groupCount[g] > 0) mean[g] = groupSum[g] / static_cast<float>(groupCount[g]);
    }

    std::array<float, kGroupCount + 1> squares{};
    std::array<int, kGroupCount + 1> squareCount{};
    for (const Working& w : work) {
        if (w.group == 0) continue;
        const float d = w.rating - mean[w.group];
        const float d2 = d * d;
        squares[w.group] = squares[w.group] + d2;
        squareCount[w.group] = squareCount[w.group] + 1;
    }

    // NaN marks a group whose deviation is undefined; standardScore turns it into z = 0.
    std::array<float, kGroupCount + 1> sd{};
    for (int g = 1; g <= kGroupCount; ++g) {
        if (squareCount[g] < 2) {
            sd[g] = std::nanf("");
            continue;
        }
        const float variance = squares[g] / static_cast<float>(squareCount[g] - 1);
        sd[g] = std::sqrt(variance);
    }

    for (int n = 1; n <= count; ++n) {
        const Working& w = work[static_cast<std::size_t>(n - 1)];
        float z = 0.0f;
        float score = 0.0f;
        if (w.group != 0) {
            z = standardScore(w.rating, mean[w.group], sd[w.group]);
            score = scorePlayer(z, profile.weight(w.group), weightingFactor,
                                profile.youthExperience(w.group), w.years, pool.averageYears);
        }
        std::uint8_t* record = pool.record(n);
        ByteFields::writeSingle(record + PoolLayout::kScoreOffset, score);
        ByteFields::writeSingle(record + PoolLayout::kRatingOffset, z);
    }

    if (variance > 0.0f) perturbScores(pool, variance, seed, team);
    sortRecords(pool.entries.data(), static_cast<std::size_t>(count), true, PoolLayout::kSize,
                PoolLayout::kScoreOffset, SortKey::Single);
}

void evaluateTeams(DraftPool& pool, const std::vector<DraftProfile>& profiles,
                   const std::vector<std::string>& teamNames, float weightingFactor,
                   EvaluationImage& file, ProgressSink& progress, DraftObserver& observer,
                   float variance, std::uint64_t seed, const std::vector<bool>& varied) {
    const int teamCount = static_cast<int>(profiles.size()) - 1;
    const int count = pool.size();
    for (int t = 1; t <= teamCount; ++t) {
        observer.statusChanged(teamNames[static_cast<std::size_t>(t)] + " Building Depth Chart");
        const bool moved =
            static_cast<std::size_t>(t) < varied.size() && varied[static_cast<std::size_t>(t)];
        rateTeam(pool, profiles[static_cast<std::size_t>(t)], weightingFactor,
                 moved ? variance : 0.0f, seed, t);

        progress.begin(teamNames[static_cast<std::size_t>(t)] + " Evaluating Talent");
        progress.setMax(count);
        progress.setMin(1);
        const int step = count / 3;
        // Records are written in runs between the gauge's steps rather than
        // one by one; the gauge still moves before record n is written.
        int written = 0;
        for (int n = 1; n <= count; ++n) {
            if (step > 0 && n % step == 0) {
                file.writeRecords(t, written + 1, pool.record(written + 1), n - 1 - written);
                written = n - 1;
                progress.setValue(n);
            }
        }
        file.writeRecords(t, written + 1, pool.record(written + 1), count - written);
        progress.end();
    }
    observer.statusChanged("");
}
