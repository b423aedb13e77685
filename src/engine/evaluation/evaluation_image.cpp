#include "engine/evaluation/evaluation_image.h"

#include <cctype>
#include <stdexcept>

#include "engine/pool/pool_entry.h"

namespace zandrel {

static_assert(PoolLayout::kSize == 32, "the evaluation file's records are of 32 bytes");

void EvaluationImage::create(int teamCount, std::vector<std::uint8_t> entries) {
    if (teamCount < 0) throw std::invalid_argument("negative evaluation size");
    if (entries.size() % kRecordSize != 0)
        throw std::invalid_argument("pool entries are records of 32 bytes");
    const std::size_t pool = entries.size() / kRecordSize;
    if (pool > 0xFFFF) throw std::length_error("a pool of more entries than a block can number");
    teamCount_ = teamCount;
    poolCount_ = static_cast<int>(pool);
    entries_ = std::move(entries);
    const std::size_t places = static_cast<std::size_t>(teamCount) * pool;
    orders_.assign(places, 0);
    scores_.assign(places, 0.0f);
    zs_.assign(places, 0.0f);
    alike_.assign(static_cast<std::size_t>(teamCount) + 1, 0);
    bytes_.clear();
    made_ = false;
}

void EvaluationImage::checkTeam(int team) const {
    if (team < 1 || team > teamCount_) throw std::out_of_range("no such team's evaluation block");
}

std::uint16_t* EvaluationImage::rankedEntries(int team) {
    checkTeam(team);
    made_ = false;
    return orders_.data() + offset(team);
}

float* EvaluationImage::rankedScores(int team) {
    checkTeam(team);
    made_ = false;
    return scores_.data() + offset(team);
}

float* EvaluationImage::rankedZ(int team) {
    checkTeam(team);
    made_ = false;
    return zs_.data() + offset(team);
}

void EvaluationImage::markRankedAlike(int team, int earlier) {
    checkTeam(team);
    if (earlier < 0 || earlier >= team) throw std::invalid_argument("not an earlier team");
    alike_[static_cast<std::size_t>(team)] = earlier;
}

std::string_view EvaluationImage::bytes() const {
    if (!made_) {
        // Each record is its entry with the team's score and z value.
        bytes_.assign(orders_.size() * kRecordSize, '\0');
        auto* to = reinterpret_cast<std::uint8_t*>(bytes_.data());
        for (std::size_t place = 0; place < orders_.size(); ++place)
            writeRankedEntry(to + place * kRecordSize, entry(orders_[place]), scores_[place],
                             zs_[place]);
        made_ = true;
    }
    return bytes_;
}

std::int16_t EvaluationImage::player(int team, int b) const {
    return poolEntryPlayer(entry(orders_[offset(team) + place(b)]));
}

std::int16_t EvaluationImage::position(int team, int b) const {
    return poolEntryPosition(entry(orders_[offset(team) + place(b)]));
}

}  // namespace zandrel
