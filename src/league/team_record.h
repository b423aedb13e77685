#pragma once
// The 294-byte team record of a league file. Only the name and the 45 roster
// slots are interpreted; every other byte is carried through unchanged.
#include <array>
#include <cstdint>
#include <string>

namespace zandrel {

namespace TeamLayout {
constexpr int kSize = 294;
constexpr int kTagOffset = 5;  // "T00:"
constexpr int kNameOffset = 55;
constexpr int kNameSize = 17;
constexpr int kSlotBase = 153;  // slot c (1..45) is the word at kSlotBase + 2c
constexpr int kSlotCount = 45;
constexpr int kPlayerBias = 99;  // slot value = player record number + 99
}  // namespace TeamLayout

struct TeamRecord {
    std::array<std::uint8_t, TeamLayout::kSize> bytes{};

    // The name rule: up to the first NUL (or 16 characters when there is
    // none), trailing blanks removed.
    std::string name() const;
    std::int16_t slot(int c) const;  // c = 1..45
    void setSlot(int c, std::int16_t value);
};

// Player record number named by a slot value, or 0 when the value (99 or
// less, negative included) names no player.
int playerOfSlot(std::int16_t value);

}  // namespace zandrel
