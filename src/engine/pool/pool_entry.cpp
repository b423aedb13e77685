#include "engine/pool/pool_entry.h"

#include <algorithm>
#include <cstring>

#include "engine/evaluation/byte_fields.h"

namespace zandrel {

using namespace PoolLayout;

void encodePoolEntry(const PoolEntry& entry, std::uint8_t* record) {
    std::fill(record, record + kSize, std::uint8_t{0});
    ByteFields::writeSingle(record + kScoreOffset, entry.score);
    ByteFields::writeInt16(record + kPlayerOffset, entry.player);
    ByteFields::writeInt16(record + kPositionOffset, entry.position);
    ByteFields::writeSingle(record + kRatingOffset, entry.rating);
    std::copy(entry.ratings.begin(), entry.ratings.end(), record + kRatingsOffset);
    ByteFields::writeInt16(record + kYearsOffset, entry.years);
}

PoolEntry decodePoolEntry(const std::uint8_t* record) {
    PoolEntry entry;
    entry.score = ByteFields::readSingle(record + kScoreOffset);
    entry.player = ByteFields::readInt16(record + kPlayerOffset);
    entry.position = ByteFields::readInt16(record + kPositionOffset);
    entry.rating = ByteFields::readSingle(record + kRatingOffset);
    std::copy(record + kRatingsOffset, record + kRatingsOffset + 8, entry.ratings.begin());
    entry.years = ByteFields::readInt16(record + kYearsOffset);
    return entry;
}

void writeRankedEntry(std::uint8_t* record, const std::uint8_t* entry, float score, float z) {
    std::memcpy(record, entry, kSize);
    ByteFields::writeSingle(record + kScoreOffset, score);
    ByteFields::writeSingle(record + kRatingOffset, z);
}

std::int16_t poolEntryPlayer(const std::uint8_t* record) {
    return ByteFields::readInt16(record + kPlayerOffset);
}

std::int16_t poolEntryPosition(const std::uint8_t* record) {
    return ByteFields::readInt16(record + kPositionOffset);
}

}  // namespace zandrel
