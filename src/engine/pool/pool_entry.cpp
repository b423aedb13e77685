/*
 * Translates pool entries between the PoolEntry struct and their 32-byte record form. Encoding and
 * decoding use the same offsets, while the remaining functions work on the bytes directly, so
 * ranking or looking up a player needs no full decode.
 */
#include "engine/pool/pool_entry.h"

#include <algorithm>
#include <cstring>

#include "files/byte_fields.h"

namespace zandrel {

using namespace PoolLayout;

void encodePoolEntry(const PoolEntry& entry, std::uint8_t* record) {
    // The fields end at byte 21, so clearing the whole record first is what makes bytes 22 to 31
    // zero whatever the buffer held before.
    std::fill(record, record + kSize, std::uint8_t{0});
    writeSingle(record + kScoreOffset, entry.score);
    writeInt16(record + kPlayerOffset, entry.player);
    writeInt16(record + kPositionOffset, entry.position);
    writeSingle(record + kRatingOffset, entry.rating);
    std::copy(entry.ratings.begin(), entry.ratings.end(), record + kRatingsOffset);
    writeInt16(record + kYearsOffset, entry.years);
}

PoolEntry decodePoolEntry(const std::uint8_t* record) {
    PoolEntry entry;
    entry.score = readSingle(record + kScoreOffset);
    entry.player = readInt16(record + kPlayerOffset);
    entry.position = readInt16(record + kPositionOffset);
    entry.rating = readSingle(record + kRatingOffset);
    std::copy(record + kRatingsOffset, record + kRatingsOffset + 8, entry.ratings.begin());
    entry.years = readInt16(record + kYearsOffset);
    return entry;
}

// The copy comes first because it also brings the entry's own score and rating, which the two
// writes then replace. The source entry is left unchanged, and the two records must not overlap,
// as memcpy requires.
void writeRankedEntry(std::uint8_t* record, const std::uint8_t* entry, float score, float z) {
    std::memcpy(record, entry, kSize);
    writeSingle(record + kScoreOffset, score);
    writeSingle(record + kRatingOffset, z);
}

std::int16_t poolEntryPlayer(const std::uint8_t* record) {
    return readInt16(record + kPlayerOffset);
}

std::int16_t poolEntryPosition(const std::uint8_t* record) {
    return readInt16(record + kPositionOffset);
}

}  // namespace zandrel
