#pragma once
// The draft laid out as a board: one row per roster slot, one column per
// draft position (the team at that position), each cell the pick that team
// made into that slot, so every pick stands under the team that made it.
// Without swapped picks a team's slot is the round, and a row is a round;
// the rounds the type reverses are walked from the last column to the first.
#include <vector>

#include "engine/draft/draft_observer.h"
#include "engine/draft/draft_settings.h"
#include "engine/picks/pick_table.h"

namespace zandrel {

class DraftBoard {
  public:
    // draftOrder is DraftOrder(1..N) (entry 0 unused); picks in draft order,
    // which must outlive the board.
    DraftBoard(const std::vector<int>& draftOrder, DraftType type,
               const std::vector<DraftPick>& picks, int rounds);

    int rounds() const { return rounds_; }
    int columns() const { return static_cast<int>(order_.size()) - 1; }
    int teamAt(int column) const { return order_.at(static_cast<std::size_t>(column)); }
    // The column of the team, 0 for a team not in the order.
    int columnOf(int team) const;
    bool runsBackward(int round) const { return zandrel::runsBackward(type_, round); }
    // The pick of that cell (row 1.., column 1..): the team's pick into that
    // roster slot, null while it has not made it (or passed that turn).
    const DraftPick* cell(int round, int column) const;
    // The place of the cell's turn in its round, 1 for the round's first.
    int turnInRound(int round, int column) const {
        return placeInRound(type_, round, column, columns());
    }

  private:
    std::vector<int> order_;
    DraftType type_;
    int rounds_;
    const std::vector<DraftPick>& picks_;
    std::vector<int> cells_;  // index into picks_ + 1, 0 for none; row by row
};

}  // namespace zandrel
