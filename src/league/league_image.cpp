/*
 * Holds a league in memory; the constructor checks every record's bounds, so readTeam() and
 * writeTeam() copy whole records without checking them again.
 */
#include "league/league_image.h"

#include <cstring>
#include <stdexcept>

namespace zandrel {

LeagueImage::LeagueImage(std::string bytes, std::vector<int> offsets)
    : bytes_(std::move(bytes)), offsets_(std::move(offsets)) {
    for (int offset : offsets_) {
        // Offsets below 1 are refused first, so the cast never sees a negative number.
        if (offset < 1 || static_cast<std::size_t>(offset - 1 + TeamLayout::kSize) > bytes_.size())
            throw std::invalid_argument("a team record lies outside the league image");
    }
}

void LeagueImage::readTeam(int t, TeamRecord& buffer) const {
    std::memcpy(buffer.bytes.data(), bytes_.data() + teamOffset(t) - 1, TeamLayout::kSize);
}

void LeagueImage::writeTeam(int t, const TeamRecord& buffer) {
    std::memcpy(bytes_.data() + teamOffset(t) - 1, buffer.bytes.data(), TeamLayout::kSize);
}

}  // namespace zandrel
