#pragma once
// EvalList: what the Player Evaluation screen lists, one entry per pool
// player in the pool's build order. Entries are fixed-size records so the
// screen can sort them in place with the record sort (surname key:
// sortRecords(data(), size(), false, EvalListLayout::kSize,
// EvalListLayout::kSurnameOffset, SortKey::Text, EvalListLayout::kSurnameSize));
// the equal-surname order that sort leaves is then the one the screen shows.
// Nothing else depends on the order: players are looked up by number.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "league/player_record.h"

namespace zandrel {

namespace EvalListLayout {
constexpr int kSize = 26;
constexpr int kInitialOffset = 0;  // 1 byte: first byte of FirstName
constexpr int kSurnameOffset = 1;  // 12 bytes: list surname, blank-padded
constexpr int kSurnameSize = 12;
constexpr int kPositionOffset = 13;  // int16: PositionCode
constexpr int kRatingsOffset = 15;   // 8 bytes: Actual ratings AC..ST
constexpr int kPlayerOffset = 23;    // int16: player record number
constexpr int kYearsOffset = 25;     // 1 byte: Years
}  // namespace EvalListLayout

struct EvalListEntry {
    char initial = 0;
    std::string surname;  // always 12 characters
    std::int16_t position = 0;
    std::array<std::uint8_t, 8> ratings{};
    std::int16_t player = 0;
    std::uint8_t years = 0;
};

class EvalList {
  public:
    void append(const PlayerRecord& record, std::int16_t player);
    void clear();

    int size() const { return static_cast<int>(bytes_.size() / EvalListLayout::kSize); }
    EvalListEntry entry(int i) const;  // i = 1..size()
    // Index of the first entry of that player, 0 when there is none.
    int find(int player) const;

    // The records, for sorting in place.
    std::uint8_t* data() { return bytes_.data(); }
    const std::uint8_t* data() const { return bytes_.data(); }

  private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace zandrel
