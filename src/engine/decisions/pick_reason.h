#pragma once
// Why a team took its player, as one short sentence that PICKS.CSV, the
// shell's JSON, the Draft Board and the Player Evaluation screen all show.
#include <cstdint>
#include <string>
#include <vector>

namespace zandrel {

// What the decision model saw when it chose: the player's place in the
// team's ranked block and his score there, and the better-ranked records it
// walked past.
struct PickReason {
    int rank = 0;  // 1 = best; 0 when the player is not in the block
    float score = 0.0f;
    int taken = 0;       // already drafted
    int filled = 0;      // of a category the team did not accept
    int noPosition = 0;  // of no position a team can draft
    // The team's own needs were all filled, so the categories passed over
    // were the ones some other team still needed.
    bool ownNeedsFilled = false;
    // Short labels of the passed-over players of categories not accepted,
    // each once, best-ranked first.
    std::vector<std::string> filledPositions;
};

// "1st", "2nd", "3rd", "4th", "11th", "12th", "13th", "21st" ...
std::string ordinal(int n);

// A computer team's pick: "Profile pick: ranked 4th, score 1.25; passed over
// 3 better-ranked: 2 already taken, 1 at a position already filled (QB)."
std::string profilePickReason(const PickReason& reason);
// A computer team's pick in a draft with variance: its scores, and so its
// ranks, were moved by the seeded noise: "Profile pick moved by variance
// (seed 5): ranked ...".
std::string variedPickReason(const PickReason& reason, std::uint64_t seed);
// A human team that took the recommendation: the same account after
// "Followed the profile: ".
std::string followedProfileReason(const PickReason& reason);
// A human team's own choice; `recommended` is the full name and short label
// of the player the profile would have taken (empty when it is the same one).
std::string handPickReason(const std::string& recommended);

}  // namespace zandrel
