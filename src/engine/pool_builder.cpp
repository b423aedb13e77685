/*
 * Builds the draft pool from the league's rosters and, as a separate step, empties those rosters.
 * buildPool goes through teams and slots in order, checks each named player against the player
 * file and appends him to every pool table in the same pass. It must run before emptyRosters,
 * which leaves no slot naming a player.
 */
#include "engine/pool_builder.h"

#include <algorithm>
#include <string>

#include "engine/draft_refused.h"
#include "files/binary_file.h"

DraftPool buildPool(const LeagueFile& league, const PlayerFile& players, bool withEvalList) {
    DraftPool pool;
    // One read of the whole player file instead of one per rostered player;
    // the file is only ever read, so the records are the same.
    const std::string image = readWholeFile(players.path());
    // Whole-number division, so an incomplete record at the end of the file is not counted and a
    // slot naming it is refused below.
    const int recordCount = static_cast<int>(image.size() / PlayerLayout::kSize);
    float yearsSum = 0.0f;
    TeamRecord team;
    PlayerRecord player;
    for (int t = 1; t <= league.teamCount(); ++t) {
        league.readTeam(t, team);
        for (int s = 1; s <= TeamLayout::kSlotCount; ++s) {
            const int p = playerOfSlot(team.slot(s));
            if (p == 0) continue;
            if (p > recordCount) {
                throw DraftRefused(DraftRefused::Reason::MissingPlayer,
                                   "Roster Slot " + std::to_string(s) + " Of " + team.name() +
                                       " Names Player Record " + std::to_string(p) +
                                       "\rThe Player File Has No Such Record : " + players.path());
            }
            // Player numbers start at 1, so player 1 lies at byte 0. The check above keeps the end
            // of the copy, p times the record size, within the image.
            const auto from = static_cast<std::size_t>(p - 1) * PlayerLayout::kSize;
            std::copy(image.begin() + static_cast<std::ptrdiff_t>(from),
                      image.begin() + static_cast<std::ptrdiff_t>(from + PlayerLayout::kSize),
                      player.bytes.begin());
            PoolEntry entry;
            entry.player = static_cast<std::int16_t>(p);
            entry.position = player.positionCode();
            for (int a = 1; a <= kAttributeCount; ++a) entry.ratings[a - 1] = player.actual(a);
            entry.years = player.years();
            const std::size_t at = pool.entries.size();
            pool.entries.resize(at + PoolLayout::kSize);
            // The address is taken only after the resize, which may move the vector's storage.
            encodePoolEntry(entry, pool.entries.data() + at);
            pool.taken.append(entry.player, entry.position);
            pool.records.push_back(player);
            // Summed in single precision and in build order; a wider type or another order could
            // round differently and shift the average.
            yearsSum = yearsSum + static_cast<float>(player.years());
            if (withEvalList) pool.evalList.append(player, entry.player);
        }
    }
    const int count = pool.size();
    // An empty pool gets an average of 0 instead of a division by zero.
    pool.averageYears = count > 0 ? yearsSum / static_cast<float>(count) : 0.0f;
    return pool;
}

void emptyRosters(LeagueFile& league) {
    TeamRecord team;
    for (int t = 1; t <= league.teamCount(); ++t) {
        // Each record is read first because it is written back whole: the team's other data has to
        // be in it when only the slots change.
        league.readTeam(t, team);
        for (int s = 1; s <= TeamLayout::kSlotCount; ++s) team.setSlot(s, 0);
        league.writeTeam(t, team);
    }
}
