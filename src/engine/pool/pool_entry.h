#pragma once
// PoolEntry: one draft-pool player as a 32-byte record. It is both the record
// the pool is sorted as (the sort works on these bytes, and its byte-level
// exchanges decide between equal scores) and the record of the evaluation file.
#include <array>
#include <cstdint>

namespace zandrel {

namespace PoolLayout {
constexpr int kSize = 32;
constexpr int kScoreOffset = 0;     // single: the team's score, the sort key
constexpr int kPlayerOffset = 4;    // int16: player record number
constexpr int kPositionOffset = 6;  // int16: PositionCode
constexpr int kRatingOffset = 8;    // single: key average, then its z value
constexpr int kRatingsOffset = 12;  // 8 bytes: Actual ratings AC..ST
constexpr int kYearsOffset = 20;    // int16: Years
// Bytes 22..31 are zero.
}  // namespace PoolLayout

struct PoolEntry {
    float score = 0.0f;
    std::int16_t player = 0;
    std::int16_t position = 0;
    float rating = 0.0f;
    std::array<std::uint8_t, 8> ratings{};
    std::int16_t years = 0;
};

// Writes all 32 bytes, the unused tail as zeros.
void encodePoolEntry(const PoolEntry& entry, std::uint8_t* record);
PoolEntry decodePoolEntry(const std::uint8_t* record);

// A team's record of a pool entry: the entry's 32 bytes with the team's
// score and z value in their fields.
void writeRankedEntry(std::uint8_t* record, const std::uint8_t* entry, float score, float z);

std::int16_t poolEntryPlayer(const std::uint8_t* record);
std::int16_t poolEntryPosition(const std::uint8_t* record);

}  // namespace zandrel
