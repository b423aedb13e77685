#pragma once
// The computer's pick: a walk down the team's ranked block of the evaluation
// file under position needs (NeedCount). The same walk gives a human-owned
// team its recommendation, without booking it.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/evaluation_file.h"
#include "engine/taken_table.h"

class DecisionModel {
  public:
    // humanOwned is indexed 1..N.
    DecisionModel(const EvaluationFile& file, const TakenTable& taken,
                  std::vector<bool> humanOwned);

    // Every team's ten counts to QB 2, backs 3, receivers 5, C 1, G/T 5,
    // DL 4, LB 5, DB 7, K 1, P 1 (34 in all).
    void initNeeds();

    // The first record of the team's block that is not drafted and whose
    // category the team accepts: with open needs, one the team still needs;
    // with its needs filled, one no team 1..N still needs. A player with no
    // category is never accepted. A computer-owned team's count for the
    // chosen category drops by 1. Returns 0 (nothing booked) when the walk
    // finds nobody.
    int choose(int team);

    // A human pick: the count of the player's category drops by exactly 1,
    // whatever it was.
    void bookHumanPick(int team, std::int16_t positionCode);

    int needCount(int team, int category) const;  // category 1..10
    bool needsFilled(int team) const;             // all ten counts 0 or less
    // Whether the Player Evaluation screen shows the button of that category.
    bool positionButtonVisible(int team, int category) const;
    std::array<bool, 10> positionButtons(int team) const;

  private:
    // Record b of the team's block, read through the team's cache; a walk
    // that has already missed once reads longer runs.
    const std::uint8_t* blockRecord(int team, int b, bool& longWalk);
    void book(int team, int category);

    const EvaluationFile& file_;
    const TakenTable& taken_;
    std::vector<bool> humanOwned_;
    std::vector<std::array<std::int16_t, 10>> needs_;  // by team, index 0 unused
    // How many teams still need each category, so the filled-needs rule
    // does not scan every team for every candidate.
    std::array<int, 10> teamsNeeding_{};
    // By team: the first block record not known to be drafted. Records before
    // it are all drafted and stay so, so a walk may start there.
    std::vector<int> firstOpen_;
    // By team: the last run of block records read. The blocks never change
    // once written, and a team's next walk mostly starts inside that run.
    struct BlockCache {
        int first = 0;
        int count = 0;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<BlockCache> caches_;
};
