#pragma once
// CandidateList: the players the Player Evaluation screen lists now, one
// fixed-size record per list line and in line order, so the rating and
// profile sorts run the record sort over the records themselves and ties end
// where that sort leaves them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/pool/eval_list.h"
#include "profiles/draft_profile.h"

namespace zandrel {

namespace CandidateLayout {
constexpr int kSize = 22;
constexpr int kEntryOffset = 0;    // int16: index of the EvalListEntry (1-based)
constexpr int kRatingsOffset = 2;  // eight int16: Actual ratings AC..ST
constexpr int kPositionOffset = 18;
constexpr int kScoreOffset = 20;  // int16: ProfileScore
}  // namespace CandidateLayout

struct Candidate {
    std::int16_t entry = 0;
    std::array<std::int16_t, 8> ratings{};
    std::int16_t position = 0;
    std::int16_t profileScore = 0;
};

class CandidateList {
  public:
    void append(const Candidate& candidate);
    void clear() { bytes_.clear(); }
    int size() const { return static_cast<int>(bytes_.size() / CandidateLayout::kSize); }
    Candidate at(int i) const;  // i = 1..size()

    // Highest first, by the rating of attribute 1..8 or by ProfileScore.
    void sortByRating(int attribute);
    void sortByProfileScore();

  private:
    std::vector<std::uint8_t> bytes_;
};

// The plain sum of the ratings the profile block of the player's group names
// by its eight keys: a key named twice counts twice, "--" counts nothing.
// 0 for a position of no group.
std::int16_t profileScore(const DraftProfile& profile, std::int16_t positionCode,
                          const std::array<std::uint8_t, 8>& ratings);

// Initial + ". " + the 12-character list surname, padding kept: a list line
// before any value column.
std::string candidateName(const EvalListEntry& entry);

// The candidate record of an EvalList entry.
Candidate candidateFor(const EvalListEntry& entry, int entryIndex, const DraftProfile& profile);

}  // namespace zandrel
