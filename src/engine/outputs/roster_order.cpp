/*
 * Sorts the first 34 roster slots of a team by position code. Slots are packed into 4-byte entries
 * of key and slot value, sorted as raw records, and unpacked in the new order; orderRosters does
 * this for each team of a league.
 */
#include "engine/outputs/roster_order.h"

#include <array>

#include "engine/sort/record_sort.h"
#include "files/byte_fields.h"

namespace zandrel {

using namespace RosterSortLayout;

namespace {

// The returned function holds a reference, so the player file must outlive it. Each call reads one
// player record.
PositionLookup fromPlayerFile(const PlayerFile& players) {
    return [&players](int player) {
        PlayerRecord record;
        players.readPlayer(player, record);
        return record.positionCode();
    };
}

}  // namespace

void orderRoster(TeamRecord& team, const PlayerFile& players) {
    orderRoster(team, fromPlayerFile(players));
}

void orderRoster(TeamRecord& team, const PositionLookup& positionOf) {
    std::array<std::uint8_t, kSortedSlots * kSize> entries{};
    for (int s = 1; s <= kSortedSlots; ++s) {
        std::uint8_t* entry = entries.data() + (s - 1) * kSize;
        const std::int16_t value = team.slot(s);
        const int p = playerOfSlot(value);
        // An empty slot keeps this largest int16 key, so empty slots gather behind the players.
        std::int16_t key = kEmptyKey;
        if (p != 0) key = positionOf(p);
        writeInt16(entry + kPositionOffset, key);
        // The stored slot value travels with its key, not the player number taken from it, so the
        // slot gets back exactly what it held. Slot 3's entry starts at byte 8, with its key there
        // and its value at byte 10.
        writeInt16(entry + kSlotOffset, value);
    }
    sortRecords(entries.data(), kSortedSlots, false, kSize, kPositionOffset, SortKey::Int16);
    for (int s = 1; s <= kSortedSlots; ++s) {
        team.setSlot(s, readInt16(entries.data() + (s - 1) * kSize + kSlotOffset));
    }
}

void orderRosters(LeagueImage& league, const PositionLookup& positionOf, ProgressSink& progress) {
    const int teamCount = league.teamCount();
    progress.begin(" Assignig Roster Slots ");
    progress.setMax(teamCount);
    progress.setMin(1);
    TeamRecord team;
    for (int t = 1; t <= teamCount; ++t) {
        progress.setValue(t);
        league.readTeam(t, team);
        orderRoster(team, positionOf);
        league.writeTeam(t, team);
    }
    progress.end();
}

}  // namespace zandrel
