#pragma once
// Rating the pool for every team with its profile. All arithmetic is single
// precision with every intermediate stored as a float before it is used again,
// and sums run in the pool's current order: float addition is not
// associative and that order changes after every team's sort, so both
// matter to the last bit of a score, and the scores decide ties.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/draft/draft_observer.h"
#include "engine/evaluation/evaluation_image.h"
#include "engine/pool/draft_pool.h"
#include "profiles/draft_profile.h"
#include "progress/progress_sink.h"

namespace zandrel {

// Mean of the ratings named by the group's keys 1..8 (a key named twice
// counts twice; "--" and codes outside 1..8 add nothing); 0 with no key.
// The byte sum is an integer, exact in a float, divided as single precision.
float keyAverage(const DraftProfile& profile, int group,
                 const std::array<std::uint8_t, 8>& ratings);

// (rating - mean) / sd, or 0 when sd is not a finite number above 0 (every
// player of the group shares one key average, or the group has fewer than
// two players).
float standardScore(float rating, float mean, float sd);

// z + |z * w| - penalty, with w = (weight + weightingFactor) / 200 and
// yf = (10 - youthExperience) * 10 / 100; the penalty |z * yf| applies when
// years > (1 - yf) * averageYears + averageYears.
float scorePlayer(float z, std::int16_t weight, float weightingFactor, std::int16_t youthExperience,
                  int years, float averageYears);

// One team's pass: key averages, group means and standard deviations, z and
// score for every entry, then the pool sorted in place by score, best first,
// with the record sort. A player whose position has no group gets rating 0,
// z 0 and score 0 and takes no part in any group's statistics.
// With variance > 0 the scores are moved (perturbScores) before the sort.
void rateTeam(DraftPool& pool, const DraftProfile& profile, float weightingFactor,
              float variance = 0.0f, std::uint64_t seed = 0, int team = 0);

// How evaluateTeams makes the passes: each one rated and sorted (the plain
// path, the reference), or a pass whose inputs repeat an earlier pass's
// taken from that pass and teams of one ranking marked alike in the image
// (repeated_passes.h). Both leave the same bytes.
enum class EvaluationPasses { EachMade, RepeatsReused };

// The whole evaluation: for each team 1..N, the status text team +
// " Building Depth Chart", its pass, then its block written to the file
// under a wait window labelled team + " Evaluating Talent" (Max P, Min 1,
// Value at each multiple of P \ 3). The status is cleared at the end.
// profiles and teamNames are indexed 1..N.
// varied (1..N, may be empty) names the teams whose scores get the variance.
void evaluateTeams(DraftPool& pool, const std::vector<DraftProfile>& profiles,
                   const std::vector<std::string>& teamNames, float weightingFactor,
                   EvaluationImage& file, ProgressSink& progress, DraftObserver& observer,
                   float variance = 0.0f, std::uint64_t seed = 0,
                   const std::vector<bool>& varied = {},
                   EvaluationPasses passes = EvaluationPasses::RepeatsReused);

}  // namespace zandrel
