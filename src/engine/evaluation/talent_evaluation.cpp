#include "engine/evaluation/talent_evaluation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/evaluation/repeated_passes.h"
#include "engine/evaluation/summed_noise.h"
#include "engine/sort/distinct_order.h"
#include "engine/sort/record_sort.h"
#include "files/byte_fields.h"
#include "league/positions.h"

namespace zandrel {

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

// What a profile says of one group, worked out once: the parts of a score
// that do not depend on the player.
struct GroupRule {
    float w = 0.0f;          // (weight + weightingFactor) / 200
    float yf = 0.0f;         // (10 - youthExperience) * 10 / 100
    float threshold = 0.0f;  // (1 - yf) * averageYears + averageYears
};

GroupRule groupRule(std::int16_t weight, float weightingFactor, std::int16_t youthExperience,
                    float averageYears) {
    GroupRule rule;
    const float weightSum = static_cast<float>(weight) + weightingFactor;
    rule.w = weightSum / 200.0f;
    // The integer product first, then the division: yf for 7 is 30 / 100.
    const int youthPercent = (10 - youthExperience) * 10;
    rule.yf = static_cast<float>(youthPercent) / 100.0f;
    const float share = 1.0f - rule.yf;
    const float part = share * averageYears;
    rule.threshold = part + averageYears;
    return rule;
}

// z + |z * w| - penalty, as selects rather than branches.
inline float scoreWith(float z, float years, const GroupRule& rule) {
    const float product = z * rule.w;
    const float bonus = product > 0.0f ? product : -product;
    const float share = z * rule.yf;
    const float shareSize = share > 0.0f ? share : -share;
    const float penalty = years > rule.threshold ? shareSize : 0.0f;
    const float gain = z + bonus;
    return gain - penalty;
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
    return scoreWith(z, static_cast<float>(years),
                     groupRule(weight, weightingFactor, youthExperience, averageYears));
}

namespace {

// What a team's pass reads of the pool that no team changes. The entries
// are numbered here group by group (in build order within a group), so that
// the scores, which depend on the group and the player only once the
// group's mean and deviation are known, are worked out over runs of one
// group; the sums, which depend on the order, reach the entries through a
// team's `order`.
struct PoolFacts {
    const std::uint8_t* built = nullptr;  // the pool's records as built
    int count = 0;
    float averageYears = 0.0f;
    std::vector<std::uint32_t> builtAt;  // the entry's place in the pool as built
    std::vector<std::uint8_t> group;     // position group, 0 for none
    std::vector<float> years;            // Years as a single
    std::vector<std::int16_t> player;    // record number
    // The ratings, attribute by attribute (rating a of entry j at
    // a * count + j), so that a profile's key sums run down whole groups.
    std::vector<std::uint8_t> ratings;
    std::array<int, kGroupCount + 1> groupCount{};
    std::array<std::size_t, kGroupCount + 2> groupStart{};  // group g is [start[g], start[g+1])
    std::vector<std::uint32_t> asBuilt;  // the entries in build order: the first team's order

    explicit PoolFacts(const DraftPool& pool)
        : built(pool.entries.data()), count(pool.size()), averageYears(pool.averageYears) {
        const auto n = static_cast<std::size_t>(count);
        std::vector<std::uint8_t> groupAsBuilt(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint8_t* record = built + i * PoolLayout::kSize;
            const int g = positionGroup(readInt16(record + PoolLayout::kPositionOffset));
            groupAsBuilt[i] = static_cast<std::uint8_t>(g);
            ++groupCount[static_cast<std::size_t>(g)];
        }
        for (int g = 0; g <= kGroupCount; ++g)
            groupStart[static_cast<std::size_t>(g) + 1] =
                groupStart[static_cast<std::size_t>(g)] +
                static_cast<std::size_t>(groupCount[static_cast<std::size_t>(g)]);
        builtAt.resize(n);
        group.resize(n);
        years.resize(n);
        player.resize(n);
        asBuilt.resize(n);
        std::array<std::size_t, kGroupCount + 1> next{};
        for (int g = 0; g <= kGroupCount; ++g)
            next[static_cast<std::size_t>(g)] = groupStart[static_cast<std::size_t>(g)];
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = next[groupAsBuilt[i]]++;
            const std::uint8_t* record = built + i * PoolLayout::kSize;
            builtAt[j] = static_cast<std::uint32_t>(i);
            group[j] = groupAsBuilt[i];
            years[j] = static_cast<float>(readInt16(record + PoolLayout::kYearsOffset));
            player[j] = readInt16(record + PoolLayout::kPlayerOffset);
            asBuilt[i] = static_cast<std::uint32_t>(j);
        }
        ratings.resize(n * kAttributeCount);
        for (std::size_t j = 0; j < n; ++j) {
            const std::uint8_t* rated =
                record(static_cast<std::uint32_t>(j)) + PoolLayout::kRatingsOffset;
            for (std::size_t a = 0; a < kAttributeCount; ++a) ratings[a * n + j] = rated[a];
        }
    }
    const std::uint8_t* record(std::uint32_t j) const {
        return built + static_cast<std::size_t>(builtAt[j]) * PoolLayout::kSize;
    }
};

// Every entry's key average under a profile (by the numbering above): it
// depends on the player and the profile only, so teams of one profile share
// it.
std::vector<float> keyAverages(const PoolFacts& facts, const DraftProfile& profile) {
    struct Keys {
        // How many times each attribute is named among the keys: the key
        // sum is the same integer as the sum key by key.
        std::array<std::uint8_t, kAttributeCount> times{};
        float count = 1.0f;
        bool any = false;
    };
    std::array<Keys, kGroupCount + 1> keys{};
    for (int g = 1; g <= kGroupCount; ++g) {
        const GroupKeys named = groupKeys(profile, g);
        Keys& k = keys[static_cast<std::size_t>(g)];
        for (int i = 0; i < named.count; ++i)
            ++k.times[static_cast<std::size_t>(named.codes[static_cast<std::size_t>(i)] - 1)];
        k.any = named.count > 0;
        if (k.any) k.count = static_cast<float>(named.count);
    }
    const auto n = static_cast<std::size_t>(facts.count);
    std::vector<float> averages(n);
    std::vector<int> sums(n);
    for (int g = 0; g <= kGroupCount; ++g) {
        const Keys& k = keys[static_cast<std::size_t>(g)];
        const std::size_t first = facts.groupStart[static_cast<std::size_t>(g)];
        const std::size_t last = facts.groupStart[static_cast<std::size_t>(g) + 1];
        if (!k.any) {
            std::fill(averages.begin() + static_cast<std::ptrdiff_t>(first),
                      averages.begin() + static_cast<std::ptrdiff_t>(last), 0.0f);
            continue;
        }
        int* sum = sums.data();
        std::fill(sum + first, sum + last, 0);
        for (std::size_t a = 0; a < kAttributeCount; ++a) {
            const int times = k.times[a];
            if (times == 0) continue;
            const std::uint8_t* rating = facts.ratings.data() + a * n;
            for (std::size_t j = first; j < last; ++j) sum[j] += times * rating[j];
        }
        for (std::size_t j = first; j < last; ++j)
            averages[j] = static_cast<float>(sum[j]) / k.count;
    }
    return averages;
}

// The working arrays of one team's pass, kept from team to team.
struct TeamPass {
    std::vector<float> score;    // in the current order
    std::vector<float> scoreOf;  // by entry
    std::vector<float> zOf;      // by entry
    std::vector<std::uint32_t> from;
    std::vector<std::uint32_t> ranked;
    std::vector<std::int16_t> player;  // in the current order, for the variance

    void resize(std::size_t count) {
        player.resize(count);
        score.resize(count);
        scoreOf.resize(count);
        zOf.resize(count);
        from.resize(count);
        ranked.resize(count);
    }
};

// One group's z values and scores, over its run of entries: the steps of
// standardScore and scorePlayer with the group's parts worked out, as
// selects rather than branches.
void scoreGroup(const float* average, const float* years, std::size_t count, float mean,
                float divisor, bool spread, const GroupRule& rule, float* z, float* score) {
    for (std::size_t j = 0; j < count; ++j) {
        const float difference = average[j] - mean;
        const float quotient = difference / divisor;
        const float zj = spread ? quotient : 0.0f;
        score[j] = scoreWith(zj, years[j], rule);
        z[j] = zj;
    }
}

// Where a team's ranked block goes, place by place.
struct RankedBlock {
    std::uint16_t* entries;
    float* scores;
    float* z;
};

// One team's pass over the pool in its current order (`order`: the entry at
// each place), with the key averages of its profile: the team's ranked
// entries, with its scores and z values, are written to `ranked`, and
// `order` becomes the team's.
void rankTeam(const PoolFacts& facts, const std::vector<float>& averages,
              std::vector<std::uint32_t>& order, const DraftProfile& profile, float weightingFactor,
              float variance, std::uint64_t seed, int team, const RankedBlock& ranked,
              TeamPass& pass) {
    const auto n = static_cast<std::size_t>(facts.count);
    pass.resize(n);
    std::array<GroupRule, kGroupCount + 1> rules{};
    for (int g = 1; g <= kGroupCount; ++g)
        rules[static_cast<std::size_t>(g)] = groupRule(
            profile.weight(g), weightingFactor, profile.youthExperience(g), facts.averageYears);

    // The sums run in the current order. Group 0 gathers one too, which
    // nothing reads (its players' averages are 0).
    std::array<float, kGroupCount + 1> groupSum{};
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t j = order[k];
        const std::size_t g = facts.group[j];
        groupSum[g] = groupSum[g] + averages[j];
    }
    const std::array<int, kGroupCount + 1>& groupCount = facts.groupCount;

    std::array<float, kGroupCount + 1> mean{};
    for (int g = 1; g <= kGroupCount; ++g) {
        if (groupCount[g] > 0) mean[g] = groupSum[g] / static_cast<float>(groupCount[g]);
    }

    std::array<float, kGroupCount + 1> squares{};
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t j = order[k];
        const std::size_t g = facts.group[j];
        const float d = averages[j] - mean[g];
        const float d2 = d * d;
        squares[g] = squares[g] + d2;
    }

    // z is 0 in a group whose deviation is undefined (fewer than two
    // players) or not a finite number above 0, as standardScore has it; a
    // player of no group scores 0.
    std::fill(pass.scoreOf.begin(),
              pass.scoreOf.begin() + static_cast<std::ptrdiff_t>(facts.groupStart[1]), 0.0f);
    std::fill(pass.zOf.begin(), pass.zOf.begin() + static_cast<std::ptrdiff_t>(facts.groupStart[1]),
              0.0f);
    for (int g = 1; g <= kGroupCount; ++g) {
        const auto at = static_cast<std::size_t>(g);
        float sd = 0.0f;
        bool spread = false;
        if (groupCount[at] >= 2) {
            const float groupVariance = squares[at] / static_cast<float>(groupCount[at] - 1);
            sd = std::sqrt(groupVariance);
            spread = std::isfinite(sd) && sd > 0.0f;
        }
        const std::size_t first = facts.groupStart[at];
        scoreGroup(averages.data() + first, facts.years.data() + first,
                   facts.groupStart[at + 1] - first, mean[at], spread ? sd : 1.0f, spread,
                   rules[at], pass.zOf.data() + first, pass.scoreOf.data() + first);
    }
    for (std::size_t k = 0; k < n; ++k) pass.score[k] = pass.scoreOf[order[k]];

    if (variance > 0.0f) {
        for (std::size_t k = 0; k < n; ++k) pass.player[k] = facts.player[order[k]];
        perturbScoresBySums(pass.score.data(), facts.count, pass.player.data(), variance, seed,
                            team);
    }

    // Scores moved by the noise nearly never meet: their one order is found
    // faster than by the record sort, which makes it when two are equal.
    if (variance > 0.0f)
        sortOrderOfDistinctSingles(pass.score.data(), n, true, pass.from.data());
    else
        sortOrderOfSingles(pass.score.data(), n, true, pass.from.data());
    for (std::size_t b = 0; b < n; ++b) {
        const std::size_t k = pass.from[b];
        const std::uint32_t j = order[k];
        pass.ranked[b] = j;
        ranked.entries[b] = static_cast<std::uint16_t>(j);
        ranked.scores[b] = pass.score[k];
        ranked.z[b] = pass.zOf[j];
    }
    order.swap(pass.ranked);
}

// The key averages of the profiles met last: teams that share a profile
// share them, and a draft of a profile per team keeps only a few.
class AverageCache {
  public:
    explicit AverageCache(const PoolFacts& facts) : facts_(facts) {}
    const std::vector<float>& of(const DraftProfile& profile) {
        for (const auto& [bytes, averages] : known_)
            if (bytes == profile.bytes) return averages;
        if (known_.size() < kKept) {
            known_.emplace_back(profile.bytes, keyAverages(facts_, profile));
            return known_.back().second;
        }
        auto& replaced = known_[next_];
        next_ = (next_ + 1) % kKept;
        replaced = {profile.bytes, keyAverages(facts_, profile)};
        return replaced.second;
    }

  private:
    static constexpr std::size_t kKept = 4;
    const PoolFacts& facts_;
    std::vector<std::pair<decltype(DraftProfile::bytes), std::vector<float>>> known_;
    std::size_t next_ = 0;
};

// Whether team t's pass could repeat another team's or rank the pool as
// another's does: only a pass without noise, of a profile another such team
// has too. The passes of the others are neither remembered nor compared.
std::vector<bool> passesThatMayMeet(const std::vector<DraftProfile>& profiles,
                                    const std::vector<bool>& moved) {
    std::vector<bool> meet(profiles.size(), false);
    for (std::size_t t = 1; t < profiles.size(); ++t) {
        if (moved[t]) continue;
        for (std::size_t u = 1; u < profiles.size() && !meet[t]; ++u)
            meet[t] = u != t && !moved[u] && profiles[u].bytes == profiles[t].bytes;
    }
    return meet;
}

}  // namespace

void rateTeam(DraftPool& pool, const DraftProfile& profile, float weightingFactor, float variance,
              std::uint64_t seed, int team) {
    const PoolFacts facts(pool);
    std::vector<std::uint32_t> order = facts.asBuilt;
    TeamPass pass;
    const auto n = static_cast<std::size_t>(facts.count);
    std::vector<std::uint16_t> entries(n);
    std::vector<float> scores(n);
    std::vector<float> z(n);
    rankTeam(facts, keyAverages(facts, profile), order, profile, weightingFactor, variance, seed,
             team, {entries.data(), scores.data(), z.data()}, pass);
    std::vector<std::uint8_t> ranked(pool.entries.size());
    for (std::size_t b = 0; b < n; ++b)
        writeRankedEntry(ranked.data() + b * PoolLayout::kSize, facts.record(entries[b]), scores[b],
                         z[b]);
    pool.entries.swap(ranked);
}

void evaluateTeams(DraftPool& pool, const std::vector<DraftProfile>& profiles,
                   const std::vector<std::string>& teamNames, float weightingFactor,
                   EvaluationImage& file, ProgressSink& progress, DraftObserver& observer,
                   float variance, std::uint64_t seed, const std::vector<bool>& varied,
                   EvaluationPasses passes) {
    const int teamCount = static_cast<int>(profiles.size()) - 1;
    const int count = pool.size();
    const PoolFacts facts(pool);
    AverageCache averages(facts);
    // The entries under the facts' numbers.
    std::vector<std::uint8_t> entries(pool.entries.size());
    for (std::size_t j = 0; j < static_cast<std::size_t>(count); ++j)
        std::memcpy(entries.data() + j * PoolLayout::kSize,
                    facts.record(static_cast<std::uint32_t>(j)), PoolLayout::kSize);
    file.create(teamCount, std::move(entries));
    // Each team ranks the pool in the order the team before it left it.
    std::vector<std::uint32_t> order = facts.asBuilt;
    TeamPass pass;
    const bool reuse = passes == EvaluationPasses::RepeatsReused;
    RepeatedPasses repeats;
    const auto places = static_cast<std::size_t>(count);
    std::vector<bool> moved(profiles.size(), false);
    for (std::size_t t = 1; t < profiles.size(); ++t)
        moved[t] = variance > 0.0f && t < varied.size() && varied[t];
    const std::vector<bool> mayMeet = passesThatMayMeet(profiles, moved);
    for (int t = 1; t <= teamCount; ++t) {
        observer.statusChanged(teamNames[static_cast<std::size_t>(t)] + " Building Depth Chart");
        const auto at = static_cast<std::size_t>(t);
        const DraftProfile& profile = profiles[at];
        const bool compared = reuse && mayMeet[at];
        const int earlier = compared ? repeats.earlierPass(profile, moved[at], order) : 0;
        if (earlier != 0) {
            // The same inputs: the same block, and the pool left in its order.
            file.repeatBlock(t, earlier);
            std::copy_n(file.order(t), places, order.begin());
        } else {
            if (compared) repeats.rememberPass(t, profile, moved[at], order);
            const RankedBlock block{file.rankedEntries(t), file.rankedScores(t), file.rankedZ(t)};
            rankTeam(facts, averages.of(profile), order, profile, weightingFactor,
                     moved[at] ? variance : 0.0f, seed, t, block, pass);
        }
        if (compared) file.markRankedAlike(t, repeats.earlierRanking(t, file.order(t), places));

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
    if (teamCount >= 1) {
        const std::uint16_t* last = file.order(teamCount);
        for (int b = 1; b <= count; ++b)
            writeRankedEntry(pool.record(b), file.entry(last[b - 1]), file.score(teamCount, b),
                             file.z(teamCount, b));
    }
    observer.statusChanged("");
}

}  // namespace zandrel
