/*
 * Searches the remembered passes and rankings one by one for equal inputs. The hash only rules out
 * most mismatches cheaply; a full comparison decides, so a collision cannot give a wrong team.
 * Both searches return the first team remembered, with 0 for none, so team numbers must start at
 * 1.
 */
#include "engine/evaluation/repeated_passes.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace zandrel {

namespace {

template <typename Number>
std::size_t hashOf(const Number* numbers, std::size_t count) {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(numbers), count * sizeof(Number)));
}

}  // namespace

int RepeatedPasses::earlierPass(const DraftProfile& profile, bool varied,
                                const std::vector<std::uint32_t>& order) const {
    if (varied) return 0;
    const std::size_t hash = hashOf(order.data(), order.size());
    for (const Pass& pass : passes_)
        if (pass.orderHash == hash && pass.profile == profile.bytes && pass.order == order)
            return pass.team;
    return 0;
}

void RepeatedPasses::rememberPass(int team, const DraftProfile& profile, bool varied,
                                  const std::vector<std::uint32_t>& order) {
    // Inputs already known are not stored again, so each set stays tied to its first team.
    if (varied || earlierPass(profile, varied, order) != 0) return;
    passes_.push_back({team, profile.bytes, hashOf(order.data(), order.size()), order});
}

int RepeatedPasses::earlierRanking(int team, const std::uint16_t* entries, std::size_t count) {
    const std::size_t hash = hashOf(entries, count);
    for (const Ranking& ranking : rankings_)
        if (ranking.hash == hash && ranking.entries.size() == count &&
            std::equal(entries, entries + count, ranking.entries.begin()))
            return ranking.team;
    // The entries are copied, so later changes to the caller's block do not alter the remembered
    // ranking.
    rankings_.push_back({team, hash, std::vector<std::uint16_t>(entries, entries + count)});
    return 0;
}

}  // namespace zandrel
