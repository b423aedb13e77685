#include "engine/evaluation/evaluation_image.h"

#include <cctype>
#include <cstring>
#include <stdexcept>

#include "engine/evaluation/byte_fields.h"
#include "engine/pool/pool_entry.h"

namespace zandrel {

static_assert(PoolLayout::kSize == 32, "the evaluation file's records are of 32 bytes");

void EvaluationImage::create(int teamCount, int poolCount) {
    if (teamCount < 0 || poolCount < 0) throw std::invalid_argument("negative evaluation size");
    teamCount_ = teamCount;
    poolCount_ = poolCount;
    ranked_ = false;
    entries_.clear();
    orders_.clear();
    scores_.clear();
    zs_.clear();
    size_ = static_cast<std::size_t>(teamCount) * static_cast<std::size_t>(poolCount) * kRecordSize;
    bytes_.reset(new std::uint8_t[size_]);
    std::memset(bytes_.get(), 0, size_);
    made_ = true;
}

void EvaluationImage::createRanked(int teamCount, std::vector<std::uint8_t> entries) {
    if (teamCount < 0) throw std::invalid_argument("negative evaluation size");
    if (entries.size() % kRecordSize != 0)
        throw std::invalid_argument("pool entries are records of 32 bytes");
    const std::size_t pool = entries.size() / kRecordSize;
    if (pool > 0xFFFF) throw std::length_error("a pool of more entries than a block can number");
    teamCount_ = teamCount;
    poolCount_ = static_cast<int>(pool);
    ranked_ = true;
    entries_ = std::move(entries);
    const std::size_t places = static_cast<std::size_t>(teamCount) * pool;
    orders_.assign(places, 0);
    scores_.assign(places, 0.0f);
    zs_.assign(places, 0.0f);
    size_ = places * kRecordSize;
    bytes_.reset();
    made_ = false;
}

void EvaluationImage::checkTeam(int team) const {
    if (team < 1 || team > teamCount_) throw std::out_of_range("no such team's evaluation block");
}

std::uint16_t* EvaluationImage::rankedEntries(int team) {
    checkTeam(team);
    if (!ranked_) throw std::logic_error("the evaluation image is not in ranked form");
    made_ = false;
    return orders_.data() + offset(team);
}

float* EvaluationImage::rankedScores(int team) {
    checkTeam(team);
    if (!ranked_) throw std::logic_error("the evaluation image is not in ranked form");
    made_ = false;
    return scores_.data() + offset(team);
}

float* EvaluationImage::rankedZ(int team) {
    checkTeam(team);
    if (!ranked_) throw std::logic_error("the evaluation image is not in ranked form");
    made_ = false;
    return zs_.data() + offset(team);
}

std::string_view EvaluationImage::bytes() const {
    if (!made_) {
        // Each record is its entry with the team's score and z value.
        bytes_.reset(new std::uint8_t[size_]);
        for (std::size_t place = 0; place < orders_.size(); ++place) {
            writeRankedEntry(bytes_.get() + place * kRecordSize, entry(orders_[place]),
                             scores_[place], zs_[place]);
        }
        made_ = true;
    }
    return {reinterpret_cast<const char*>(bytes_.get()), size_};
}

std::int16_t EvaluationImage::player(int team, int b) const {
    const std::uint8_t* at =
        ranked_ ? entry(orders_[offset(team) + static_cast<std::size_t>(b - 1)]) : record(team, b);
    return poolEntryPlayer(at);
}

std::int16_t EvaluationImage::position(int team, int b) const {
    const std::uint8_t* at =
        ranked_ ? entry(orders_[offset(team) + static_cast<std::size_t>(b - 1)]) : record(team, b);
    return poolEntryPosition(at);
}

float EvaluationImage::score(int team, int b) const {
    if (ranked_) return scores_[offset(team) + static_cast<std::size_t>(b - 1)];
    return ByteFields::readSingle(record(team, b) + PoolLayout::kScoreOffset);
}

float EvaluationImage::z(int team, int b) const {
    if (ranked_) return zs_[offset(team) + static_cast<std::size_t>(b - 1)];
    return ByteFields::readSingle(record(team, b) + PoolLayout::kRatingOffset);
}

void EvaluationImage::writeRecords(int team, int first, const std::uint8_t* records, int count) {
    if (count <= 0) return;
    if (team < 1 || team > teamCount_ || first < 1 || first + count - 1 > poolCount_)
        throw std::out_of_range("records outside the team's evaluation block");
    if (ranked_) {
        // From here on the image is plain bytes.
        bytes();
        ranked_ = false;
        entries_.clear();
        orders_.clear();
        scores_.clear();
        zs_.clear();
    }
    std::memcpy(bytes_.get() + (offset(team) + static_cast<std::size_t>(first - 1)) * kRecordSize,
                records, static_cast<std::size_t>(count) * kRecordSize);
}

namespace {

bool endsWithLge(const std::string& path) {
    if (path.size() < 4) return false;
    const std::string ext = path.substr(path.size() - 4);
    return ext[0] == '.' && std::toupper(static_cast<unsigned char>(ext[1])) == 'L' &&
           std::toupper(static_cast<unsigned char>(ext[2])) == 'G' &&
           std::toupper(static_cast<unsigned char>(ext[3])) == 'E';
}

std::string baseNameOf(const std::string& leaguePath) {
    return endsWithLge(leaguePath) ? leaguePath.substr(0, leaguePath.size() - 4) : leaguePath;
}

}  // namespace

std::string evaluationPathFor(const std::string& leaguePath) {
    return baseNameOf(leaguePath) + ".EVF";
}

std::string backupPathFor(const std::string& leaguePath) { return baseNameOf(leaguePath) + ".BAK"; }

}  // namespace zandrel
