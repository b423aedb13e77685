#pragma once
// Equal inputs, equal output: a team's evaluation pass is decided by its
// profile's bytes, the draft's weighting factor, the noise of its variance
// (its own, drawn from its team number, or none) and the order the pool
// stands in as the pass begins. With one profile for many teams the passes
// repeat: the sort is not stable, so a pass reorders equal scores and the
// next team sorts a different order, but two passes later the order comes
// round again, and from then on every pass begins where an earlier one did.
//
// RepeatedPasses remembers the passes made without variance by those
// inputs, so that a later pass whose inputs are the same takes the earlier
// team's ranked block instead of rating and sorting the pool again; and the
// rankings made, so that teams whose blocks list the pool in the same order
// can share what is built from it (the decision model's lists). The plain
// path, every pass made, is evaluateTeams with EvaluationPasses::EachMade;
// the tests hold the two to the same bytes.
//
// What it buys, processor time of a whole 111-team `zandrel draft --snake`
// with one profile: 72 to 79 ms with every pass made, 49 to 57 ms with the
// repeats taken (perf stat -r 10, a busy machine); 55% fewer instructions.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "profiles/draft_profile.h"

namespace zandrel {

class RepeatedPasses {
  public:
    // The earlier team whose pass began from these inputs (the pool's order
    // as entry numbers, place by place), 0 for none. A varied pass has a
    // noise of its own, so it never repeats another.
    int earlierPass(const DraftProfile& profile, bool varied,
                    const std::vector<std::uint32_t>& order) const;
    // Team t's pass is made from these inputs (before its sort changes the
    // order).
    void rememberPass(int team, const DraftProfile& profile, bool varied,
                      const std::vector<std::uint32_t>& order);

    // The first team whose ranked block lists the same entries in the same
    // order as team t's (`entries`, `count` of them), 0 when none before it
    // does; team t's is remembered when it is the first.
    int earlierRanking(int team, const std::uint16_t* entries, std::size_t count);

  private:
    struct Pass {
        int team = 0;
        decltype(DraftProfile::bytes) profile{};
        std::size_t orderHash = 0;
        std::vector<std::uint32_t> order;
    };
    struct Ranking {
        int team = 0;
        std::size_t hash = 0;
        std::vector<std::uint16_t> entries;
    };
    std::vector<Pass> passes_;
    std::vector<Ranking> rankings_;
};

}  // namespace zandrel
