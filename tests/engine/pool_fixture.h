#pragma once
// Draft pools built directly in memory, for the evaluation and the walk.
#include <array>
#include <cstdint>

#include "engine/pool/draft_pool.h"

namespace zandrel {

inline void addPoolPlayer(DraftPool& pool, int player, std::int16_t position,
                          const std::array<std::uint8_t, 8>& ratings, int years = 3) {
    PoolEntry entry;
    entry.player = static_cast<std::int16_t>(player);
    entry.position = position;
    entry.ratings = ratings;
    entry.years = static_cast<std::int16_t>(years);
    const std::size_t at = pool.entries.size();
    pool.entries.resize(at + PoolLayout::kSize);
    encodePoolEntry(entry, pool.entries.data() + at);
    pool.taken.append(entry.player, position);
}

inline std::array<std::uint8_t, 8> flatRatings(std::uint8_t r) {
    std::array<std::uint8_t, 8> a;
    a.fill(r);
    return a;
}

// Pool entry n (1-based), decoded.
inline PoolEntry poolAt(const DraftPool& pool, int n) { return decodePoolEntry(pool.record(n)); }

// The decoded entry of a player, wherever the last sort left him.
inline PoolEntry poolEntryOf(const DraftPool& pool, int player) {
    for (int n = 1; n <= pool.size(); ++n) {
        if (poolEntryPlayer(pool.record(n)) == player) return poolAt(pool, n);
    }
    return {};
}

}  // namespace zandrel
