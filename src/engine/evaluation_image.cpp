/*
 * Holds the ranked blocks of all teams in one buffer, with an optional table beside it of entry
 * numbers by team and place. create sizes the buffer and has to come before any block is filled or
 * read. Blocks are filled either by writeRecords, which checks the range and drops the table, or
 * through the pointer from block, which leaves the table alone. setOrder therefore belongs after
 * the last writeRecords.
 */
#include "engine/evaluation_image.h"

#include <cctype>
#include <cstring>
#include <stdexcept>

#include "engine/pool_entry.h"

void EvaluationImage::create(int teamCount, int poolCount, bool zeroed) {
    if (teamCount < 0 || poolCount < 0) throw std::invalid_argument("negative evaluation size");
    teamCount_ = teamCount;
    poolCount_ = poolCount;
    // Each factor is widened first, so the product is not formed in int.
    size_ = static_cast<std::size_t>(teamCount) * static_cast<std::size_t>(poolCount) *
            PoolLayout::kSize;
    // new[] of bytes leaves them unset: the evaluation writes every one.
    bytes_.reset(new std::uint8_t[size_]);
    if (zeroed) std::memset(bytes_.get(), 0, size_);
    // Kept orders were laid out for the previous counts and contents.
    orders_.clear();
}

void EvaluationImage::setOrder(int team, const std::uint32_t* entries) {
    if (team < 1 || team > teamCount_) throw std::out_of_range("no such team's evaluation block");
    if (poolCount_ > 0xFFFF) return;  // kept only while a place fits in 16 bits
    const auto pool = static_cast<std::size_t>(poolCount_);
    // The first call makes room for every team, so order() stops returning null for all of them at
    // once; a team whose own call is still to come reads as zeros. Because this resizes the shared
    // table, the first call must not overlap another.
    if (orders_.empty()) orders_.resize(static_cast<std::size_t>(teamCount_) * pool);
    std::uint16_t* to = orders_.data() + static_cast<std::size_t>(team - 1) * pool;
    for (std::size_t b = 0; b < pool; ++b) to[b] = static_cast<std::uint16_t>(entries[b]);
}

std::size_t EvaluationImage::position(int team, int record) const {
    return (static_cast<std::size_t>(team - 1) * static_cast<std::size_t>(poolCount_) +
            static_cast<std::size_t>(record - 1)) *
           PoolLayout::kSize;
}

void EvaluationImage::writeRecords(int team, int first, const std::uint8_t* records, int count) {
    if (count <= 0) return;
    // Checked before anything changes, so a refused write leaves records and orders as they were.
    // In a pool of 100, first 99 with count 3 would end at 101 and throws.
    if (team < 1 || team > teamCount_ || first < 1 || first + count - 1 > poolCount_)
        throw std::out_of_range("records outside the team's evaluation block");
    orders_.clear();  // the records no longer follow a kept order
    std::memcpy(bytes_.get() + position(team, first), records,
                static_cast<std::size_t>(count) * PoolLayout::kSize);
}

// The pointer holds until the next create, which replaces the buffer. Whoever changes a ranking
// through it has to call setOrder again, or a kept order no longer matches the records.
std::uint8_t* EvaluationImage::block(int team) {
    if (team < 1 || team > teamCount_) throw std::out_of_range("no such team's evaluation block");
    return bytes_.get() + position(team, 1);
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

// Both "season.Lge" and "season" give "season.EVF".
std::string evaluationPathFor(const std::string& leaguePath) {
    return baseNameOf(leaguePath) + ".EVF";
}

std::string backupPathFor(const std::string& leaguePath) { return baseNameOf(leaguePath) + ".BAK"; }
