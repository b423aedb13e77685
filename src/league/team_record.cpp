/*
 * Reads the name and reads or writes roster slots directly in the team record's bytes, with one
 * helper checking the slot number for both directions.
 */
#include "league/team_record.h"

#include <stdexcept>

#include "files/byte_fields.h"

namespace zandrel {

namespace {

std::size_t slotPosition(int c) {
    if (c < 1 || c > TeamLayout::kSlotCount)
        throw std::out_of_range("roster slot " + std::to_string(c) + " does not exist");
    // Slot numbers start at 1, so slot 1 is at byte 155 and slot 45 at byte 243.
    return static_cast<std::size_t>(TeamLayout::kSlotBase + 2 * c);
}

}  // namespace

std::string TeamRecord::name() const {
    const auto* field = bytes.data() + TeamLayout::kNameOffset;
    // Without a NUL the 17th byte is dropped: the game keeps 16 characters.
    std::size_t length = TeamLayout::kNameSize - 1;
    for (std::size_t k = 0; k < TeamLayout::kNameSize; ++k) {
        if (field[k] == 0) {
            length = k;
            break;
        }
    }
    while (length > 0 && field[length - 1] == ' ') --length;
    return std::string(reinterpret_cast<const char*>(field), length);
}

std::int16_t TeamRecord::slot(int c) const { return readInt16(bytes.data() + slotPosition(c)); }

void TeamRecord::setSlot(int c, std::int16_t value) {
    writeInt16(bytes.data() + slotPosition(c), value);
}

int playerOfSlot(std::int16_t value) {
    // A value of 100 names player 1; 99 gives 0, which callers take as no player.
    return value > TeamLayout::kPlayerBias ? value - TeamLayout::kPlayerBias : 0;
}

}  // namespace zandrel
