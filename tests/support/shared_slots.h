#pragma once
// Two team records whose tags stand 20 bytes apart, so team 2's slots 1..35
// are team 1's slots 11..45: team 1 rosters players 1..45, team 2's own
// slots 36..45 players 46..55. The caller adds the 55 players.
#include <cstdint>
#include <string>

#include "support/league_builder.h"

namespace zandrel {

inline void addSharedSlotTeams(LeagueBuilder& lb) {
    std::string raw(400, '\0');
    raw.replace(5, 4, "T00:");
    raw.replace(25, 4, "T00:");
    auto putSlot = [&raw](std::size_t record, int c, int player) {
        const auto value = static_cast<std::uint16_t>(slotFor(player));
        raw[record + 153 + 2 * static_cast<std::size_t>(c)] = static_cast<char>(value & 0xFF);
        raw[record + 154 + 2 * static_cast<std::size_t>(c)] = static_cast<char>(value >> 8);
    };
    for (int c = 1; c <= 45; ++c) putSlot(0, c, c);
    for (int c = 36; c <= 45; ++c) putSlot(20, c, 10 + c);
    lb.addBytes(raw);
}

}  // namespace zandrel
