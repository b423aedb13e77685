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
#include "engine/evaluation/evaluation_image.h"
#include "engine/pool/taken_table.h"
#include "engine/run/team_table.h"

namespace zandrel {

class DecisionModel {
  public:
    // humanOwned is indexed 1..N. The blocks must be complete: the model
    // indexes them once, here. They must outlive the model, which reads them
    // again to explain a pick.
    DecisionModel(const EvaluationImage& blocks, const TakenTable& taken,
                  std::vector<bool> humanOwned);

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
    // Whether the Player Evaluation screen shows the button of that category.
    bool positionButtonVisible(int team, int category) const;
    std::array<bool, 10> positionButtons(int team) const;

    // Block records looked at by every choose so far: what the walk costs.
    long long recordsExamined() const { return examined_; }

  private:
    void book(int team, int category);
    void explain(int team, int place, bool ownNeedsFilled, PickReason& why) const;

    // One block record of a category: its place in the block and its player.
    struct Ranked {
        std::uint16_t place;  // a block numbers at most 65535 places
        std::int16_t player;
    };
    // A run of Ranked records in the model's store.
    struct RankedList {
        const Ranked* first = nullptr;
        std::size_t count = 0;
        std::size_t size() const { return count; }
        const Ranked& operator[](std::size_t k) const { return first[k]; }
    };
    // A team's block split by position code, each list in block order, with
    // a cursor before which every player is drafted. Drafted stays drafted,
    // so a cursor only moves forward, and the first acceptable record of the
    // block is the earliest of the first open records of the accepted
    // categories' positions: the walk down the whole block, in amortised
    // constant time per pick. The reasons, which count and name what was
    // passed over without walking the block, read the same lists, the count
    // of records of no category before each place, and for a player listed
    // twice his next place.
    struct TeamLists {
        std::array<RankedList, 15> byPosition;
        std::array<std::size_t, 15> positionCursor{};
        const std::uint16_t* noPositionBefore = nullptr;  // [place]: no category at 1..place
        std::vector<std::uint16_t> nextPlace;             // [place]: 0 for none; empty if no one is
                                                          // listed twice
    };
    // Brings every team's taken bits up to the players drafted since.
    void syncTaken() const;

    // What the lists take of one record.
    struct Entry {
        std::int16_t player = 0;
        std::uint8_t category = 0;  // 0 for none
        std::uint8_t list = 0;      // the position's list, when it has a category
    };
    static Entry entryOf(const std::uint8_t* record);
    // One team's lists, from entryAt(b) for its places b = 1..count, into
    // `store` (the records of a category) and `counts` (count + 1),
    // and its players' first places into firstPlace (by record number,
    // zeroed).
    template <typename EntryAt>
    void fillLists(int team, int count, int maxPlayer, bool anyTwice,
                   const std::array<std::size_t, 15>& positionSize, Ranked* store,
                   std::uint16_t* counts, std::uint16_t* firstPlace, EntryAt entryAt);

    const EvaluationImage& blocks_;
    const TakenTable& taken_;
    std::vector<bool> humanOwned_;
    TeamTable<std::array<std::int16_t, 10>> needs_;
    // How many teams still need each category, so the filled-needs rule
    // does not scan every team for every candidate.
    std::array<int, 10> teamsNeeding_{};
    mutable TeamTable<TeamLists> lists_;
    // What the lists hold, every team's in one store each, filled once and
    // never set to anything first.
    std::unique_ptr<Ranked[]> listStore_;
    std::unique_ptr<std::uint16_t[]> noPositionStore_;
    // [player * N + team - 1]: the player's first place of a category in the
    // team's block, 0 for none; a player's places for every team side by
    // side, so marking him taken everywhere reads one short run.
    std::vector<std::uint16_t> firstPlace_;
    std::vector<char> listedTwice_;  // [player]: more than one place in a block
    // The taken records of a category, one bit per place (bit b: place b),
    // bitWords_ words for each team in turn.
    mutable std::vector<std::uint64_t> takenBits_;
    std::size_t bitWords_ = 0;
    // The drafted players the bits hold: the first `synced_` of the taken
    // table's list, as it stood after `clears_` clears.
    mutable std::size_t synced_ = 0;
    mutable int clears_ = 0;
    long long examined_ = 0;
};

}  // namespace zandrel
