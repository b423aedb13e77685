/*
 * Moves the rostered players of a league image into a new draft pool in two passes. The first
 * empties every roster slot and gathers player numbers by team and slot; the second reads those
 * players in one batch and fills the pool's tables in the same order, so one index means the same
 * player in all of them.
 */
#include "engine/pool/pool_builder.h"

#include <string>

#include "engine/draft/draft_refused.h"

namespace zandrel {

DraftPool buildPool(LeagueImage& league, const PlayerFile& players, bool withEvalList) {
    // The emptying pass first, which decides who is in the pool, then one
    // batch of reads for exactly those players.
    std::vector<int> rostered;
    TeamRecord team;
    for (int t = 1; t <= league.teamCount(); ++t) {
        league.readTeam(t, team);
        for (int s = 1; s <= TeamLayout::kSlotCount; ++s) {
            const int p = playerOfSlot(team.slot(s));
            // Tested before the number is gathered, so the batch read below asks only for records
            // within the file's count.
            if (p != 0 && p > players.recordCount()) {
                throw DraftRefused(DraftRefused::Reason::MissingPlayer,
                                   "Roster Slot " + std::to_string(s) + " Of " + team.name() +
                                       " Names Player Record " + std::to_string(p) +
                                       "\rThe Player File Has No Such Record : " + players.path());
            }
            if (p != 0) rostered.push_back(p);
            team.setSlot(s, 0);
        }
        league.writeTeam(t, team);
    }

    DraftPool pool;
    // The loop pairs records[i] with rostered[i], so the read has to return one record per number,
    // in order and with repeats.
    pool.records = players.readPlayers(rostered);
    pool.entries.resize(rostered.size() * PoolLayout::kSize);
    float yearsSum = 0.0f;
    for (std::size_t i = 0; i < rostered.size(); ++i) {
        const PlayerRecord& player = pool.records[i];
        PoolEntry entry;
        entry.player = static_cast<std::int16_t>(rostered[i]);
        entry.position = player.positionCode();
        for (int a = 1; a <= kAttributeCount; ++a) entry.ratings[a - 1] = player.actual(a);
        entry.years = player.years();
        encodePoolEntry(entry, pool.entries.data() + i * PoolLayout::kSize);
        pool.taken.append(entry.player, entry.position);
        yearsSum = yearsSum + static_cast<float>(player.years());
        if (withEvalList) pool.evalList.append(player, entry.player);
    }
    const int count = pool.size();
    // An empty pool averages 0 instead of dividing by zero.
    pool.averageYears = count > 0 ? yearsSum / static_cast<float>(count) : 0.0f;
    return pool;
}

}  // namespace zandrel
