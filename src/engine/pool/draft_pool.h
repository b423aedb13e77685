#pragma once
// The draft pool and its companion tables, held in memory for the whole
// draft. Only this one pool array is kept; the teams' ranked copies live in
// the evaluation file.
#include <cstdint>
#include <vector>

#include "engine/pool/eval_list.h"
#include "engine/pool/pool_entry.h"
#include "engine/pool/taken_table.h"
#include "league/player_record.h"

namespace zandrel {

struct DraftPool {
    // DraftPool(1..P): PoolEntry records in the pool's current order, which
    // every team's evaluation re-sorts in place.
    std::vector<std::uint8_t> entries;
    TakenTable taken;
    // Filled only when some team is human-owned.
    EvalList evalList;
    // The player records the pool was built from, in build order (a
    // companion of `taken`), so a pick needs no second read of the player file.
    std::vector<PlayerRecord> records;
    // Mean Years of the pool: a single-precision running sum in build order / P.
    float averageYears = 0.0f;

    int size() const { return static_cast<int>(entries.size() / PoolLayout::kSize); }
    std::uint8_t* record(int n) {
        return entries.data() + static_cast<std::size_t>(n - 1) * PoolLayout::kSize;
    }
    const std::uint8_t* record(int n) const {
        return entries.data() + static_cast<std::size_t>(n - 1) * PoolLayout::kSize;
    }
    // The record of a pool player (null when he is not in the pool).
    const PlayerRecord* playerRecord(int player) const {
        const int i = taken.firstIndex(player);
        return i == 0 ? nullptr : &records[static_cast<std::size_t>(i - 1)];
    }
    void release() {
        releaseAllButTaken();
        taken.clear();
    }
    void releaseAllButTaken() {
        entries.clear();
        entries.shrink_to_fit();
        evalList.clear();
        records.clear();
        records.shrink_to_fit();
    }
};

}  // namespace zandrel
