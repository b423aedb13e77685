#pragma once
// The computer's pick: the first record of the team's ranked block that is
// not drafted and whose position category the team accepts under its needs
// (NeedCount). The same rule gives a human-owned team its recommendation,
// without booking it.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/decisions/pick_reason.h"
#include "engine/decisions/ranked_walk.h"
#include "engine/draft/team_table.h"
#include "engine/evaluation/evaluation_image.h"
#include "engine/pool/taken_table.h"

namespace zandrel {

// Every team's NeedCount at the start of a draft, by category 1..10 (index
// category - 1): QB 2, backs 3, receivers 5, C 1, G/T 5, DL 4, LB 5, DB 7,
// K 1, P 1 (34 in all).
inline constexpr std::array<std::int16_t, 10> kInitialNeeds = {2, 3, 5, 1, 5, 4, 5, 7, 1, 1};

// How choose walks a block: record by record (the plain walk, the
// reference), or, for a ranking two teams or more hold, by the places held
// as bits (ranked_walk.h). Both give the same picks and reasons.
enum class PickWalk { RecordByRecord, PlaceBits };

class DecisionModel {
  public:
    // humanOwned is indexed 1..N. The blocks must be complete: the model
    // reads each team's ranked list from them once, here. They must outlive
    // the model, which reads a pick's score there.
    DecisionModel(const EvaluationImage& blocks, const TakenTable& taken,
                  std::vector<bool> humanOwned, PickWalk walk = PickWalk::PlaceBits);

    // Every team's ten counts to QB 2, backs 3, receivers 5, C 1, G/T 5,
    // DL 4, LB 5, DB 7, K 1, P 1 (34 in all).
    void initNeeds();

    // The first record of the team's block that is not drafted and whose
    // category the team accepts: with open needs, one the team still needs;
    // with its needs filled, one no team 1..N still needs. A player with no
    // category is never accepted. A computer-owned team's count for the
    // chosen category drops by 1. Returns 0 (nothing booked) when there is
    // nobody. With `why`, also says what the walk saw: the pick's place and
    // score in the block and every better-ranked record it passed over.
    int choose(int team, PickReason* why = nullptr);

    // The player's place and score in the team's block, nothing passed over
    // counted (rank 0 when he is not in it).
    PickReason rankOf(int team, int player) const;

    // A human pick: the count of the player's category drops by exactly 1,
    // whatever it was.
    void bookHumanPick(int team, std::int16_t positionCode);

    int needCount(int team, int category) const;  // category 1..10
    bool needsFilled(int team) const;             // all ten counts 0 or less
    // Whether the team may take a player of that category now: it still
    // needs one, or its needs are all filled.
    bool mayTake(int team, int category) const;
    // The same for every category 1..10 (index category - 1).
    std::array<bool, 10> openCategories(int team) const;

    // Block records looked at by every choose so far: what the walk costs.
    long long recordsExamined() const { return examined_; }

  private:
    void book(int team, int category);

    // What the walk reads of a pool entry, worked out once for all teams.
    using Ranked = RankedWalks::EntryFacts;
    // A team's block, best first (the image's list of entries, which teams
    // that rank alike hold once), and how far down it every record is
    // drafted or of no category, so that a walk can start there: drafted
    // stays drafted, and those records are never the pick again. What lies
    // before the cursor is counted for the reasons.
    struct TeamWalk {
        const std::uint16_t* ranked = nullptr;
        RankedWalks::Cursor at;
    };
    // The plain walk: the pick's place (places_ for none) and the counts.
    std::size_t walkRecords(TeamWalk& walk, const std::array<bool, 11>& accepted, PickReason* why);
    // Every cursor back to the top when the taken table was cleared since.
    void followClears();

    const EvaluationImage& blocks_;
    const TakenTable& taken_;
    std::vector<Ranked> ofEntry_;  // by pool entry number
    std::size_t places_ = 0;
    std::vector<bool> humanOwned_;
    TeamTable<std::array<std::int16_t, 10>> needs_;
    // How many teams still need each category, so the filled-needs rule
    // does not scan every team for every candidate.
    std::array<int, 10> teamsNeeding_{};
    TeamTable<TeamWalk> walks_;
    std::unique_ptr<RankedWalks> placeBits_;  // null for the plain walk
    int clears_ = 0;                          // the taken table's clears the cursors were set after
    long long examined_ = 0;
};

}  // namespace zandrel
