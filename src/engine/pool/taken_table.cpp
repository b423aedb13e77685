/*
 * Keeps the drafted state of the pool's players. The entries and positions grow together in build
 * order, while two vectors indexed by player number give the first entry and the drafted flag
 * without a search. markDrafted and clearTaken keep the entry flags, the per-player flags and the
 * drafted list in agreement.
 */
#include "engine/pool/taken_table.h"

#include <algorithm>

namespace zandrel {

void TakenTable::append(std::int16_t player, std::int16_t positionCode) {
    entries_.push_back({player, 0});
    positions_.push_back(positionCode);
    // A negative number keeps its entry but gets no index, so lookups treat that player as not in
    // the pool.
    if (player < 0) return;
    const auto p = static_cast<std::size_t>(player);
    if (p >= firstIndexOf_.size()) {
        firstIndexOf_.resize(p + 1, 0);
        takenByPlayer_.resize(p + 1, 0);
    }
    // size() already counts the new entry, so it is that entry's 1-based index. A repeated player
    // keeps the first one.
    if (firstIndexOf_[p] == 0) firstIndexOf_[p] = size();
}

void TakenTable::clear() {
    ++clears_;
    drafted_.clear();
    entries_.clear();
    entries_.shrink_to_fit();
    positions_.clear();
    positions_.shrink_to_fit();
    firstIndexOf_.clear();
    firstIndexOf_.shrink_to_fit();
    takenByPlayer_.clear();
    takenByPlayer_.shrink_to_fit();
}

void TakenTable::markDrafted(int player) {
    const int i = firstIndex(player);
    if (i == 0) return;
    Entry& entry = entries_[static_cast<std::size_t>(i - 1)];
    // Tested before the flag is set, so marking a player twice lists him once.
    if (entry.taken == 0) drafted_.push_back(static_cast<std::int16_t>(player));
    entry.taken = -1;
    takenByPlayer_[static_cast<std::size_t>(player)] = 1;
}

std::int16_t TakenTable::positionOf(int player) const {
    const int i = firstIndex(player);
    return i == 0 ? 0 : positions_[static_cast<std::size_t>(i - 1)];
}

void TakenTable::clearTaken() {
    for (Entry& entry : entries_) entry.taken = 0;
    std::fill(takenByPlayer_.begin(), takenByPlayer_.end(), 0);
    drafted_.clear();
    ++clears_;
}

}  // namespace zandrel
