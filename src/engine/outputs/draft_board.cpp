/*
 * Lays the picks into a grid once, at construction, so that cell() is a plain index and not a
 * search. Rows and columns count from 1 outside and from 0 inside cells_.
 */
#include "engine/outputs/draft_board.h"

#include <algorithm>

namespace zandrel {

// An empty order becomes {0}, so columns() is 0 and not -1. order_ must be initialized before
// cells_, whose size calls columns().
DraftBoard::DraftBoard(const std::vector<int>& draftOrder, DraftType type,
                       const std::vector<DraftPick>& picks, int rounds)
    : order_(draftOrder.empty() ? std::vector<int>{0} : draftOrder),
      type_(type),
      rounds_(rounds),
      picks_(picks),
      cells_(static_cast<std::size_t>(std::max(rounds, 0) * columns()), 0) {
    for (std::size_t i = 0; i < picks_.size(); ++i) {
        const DraftPick& pick = picks_[i];
        const int column = columnOf(pick.team);
        // A pick made outside a pick table (slot 0) fills the slot of its round.
        const int row = pick.slot > 0 ? pick.slot : pick.round;
        // A team outside the order or a row off the board is left out, which keeps the index below
        // in range.
        if (column == 0 || row < 1 || row > rounds_) continue;
        // With 28 columns, row 2 column 3 is index 30. The pick's index is stored plus one because
        // 0 marks an empty cell.
        cells_[static_cast<std::size_t>((row - 1) * columns() + column - 1)] =
            static_cast<int>(i) + 1;
    }
}

int DraftBoard::columnOf(int team) const {
    for (int c = 1; c <= columns(); ++c)
        if (teamAt(c) == team) return c;
    return 0;
}

const DraftPick* DraftBoard::cell(int round, int column) const {
    if (round < 1 || round > rounds_ || column < 1 || column > columns()) return nullptr;
    const int i = cells_[static_cast<std::size_t>((round - 1) * columns() + column - 1)];
    return i == 0 ? nullptr : &picks_[static_cast<std::size_t>(i - 1)];
}

}  // namespace zandrel
