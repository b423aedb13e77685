/*
 * Blocks are shared by counted slots: each team names a slot for its entry order and another for
 * its scores and z values, and the counts say when a slot may be rewritten or reused. create()
 * must come first, since it sizes the tables and puts every team on slot 0. Asking for a write
 * pointer gives the team slots of its own and marks the file's bytes stale, while repeating or
 * matching an earlier team moves it onto that team's slots. bytes() joins entries, orders and
 * values into records, and keeps the result until a block changes.
 */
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
    // Orders store entry numbers in 16 bits, so a larger pool would wrap to the wrong entries.
    if (pool > 0xFFFF) throw std::length_error("a pool of more entries than a block can number");
    teamCount_ = teamCount;
    poolCount_ = static_cast<int>(pool);
    entries_ = std::move(entries);
    const auto teams = static_cast<std::size_t>(teamCount) + 1;
    // Slot 0, the block of no pass, is held by every team until it writes
    // its own, and never given up.
    orders_.assign(1, std::vector<std::uint16_t>(pool, 0));
    values_.assign(1, Values{std::vector<float>(pool, 0.0f), std::vector<float>(pool, 0.0f)});
    // The extra user is the unused index 0, which never moves. With 3 teams the count starts at 4
    // and falls no lower than 1, so slot 0 is never free.
    orderUsers_.assign(1, teamCount + 1);
    valueUsers_.assign(1, teamCount + 1);
    orderOf_.assign(teams, 0);
    valuesOf_.assign(teams, 0);
    alike_.assign(teams, 0);
    bytes_.clear();
    made_ = false;
}

void EvaluationImage::checkTeam(int team) const {
    if (team < 1 || team > teamCount_) throw std::out_of_range("no such team's evaluation block");
}

// The slot returned still counts no user, so the caller must raise its count before asking again.
// Counts {2, 0, 1} give slot 1; {2, 1} append slot 2.
std::size_t EvaluationImage::freeSlot(std::vector<int>& users) {
    for (std::size_t slot = 1; slot < users.size(); ++slot)
        if (users[slot] == 0) return slot;
    users.push_back(0);
    return users.size() - 1;
}

void EvaluationImage::ownOrder(int team) {
    const std::size_t held = orderOf_[index(team)];
    // A sole holder may write in place, but slot 0 must be copied even then, being the starting
    // block.
    if (held != 0 && orderUsers_[held] == 1) return;
    const std::size_t slot = freeSlot(orderUsers_);
    // The counts have already grown in freeSlot; this keeps the lists the same length.
    if (slot == orders_.size()) orders_.emplace_back();
    orders_[slot] = orders_[held];
    ++orderUsers_[slot];
    --orderUsers_[held];
    orderOf_[index(team)] = slot;
}

void EvaluationImage::ownValues(int team) {
    const std::size_t held = valuesOf_[index(team)];
    if (held != 0 && valueUsers_[held] == 1) return;
    const std::size_t slot = freeSlot(valueUsers_);
    if (slot == values_.size()) values_.emplace_back();
    values_[slot] = values_[held];
    ++valueUsers_[slot];
    --valueUsers_[held];
    valuesOf_[index(team)] = slot;
}

std::uint16_t* EvaluationImage::rankedEntries(int team) {
    checkTeam(team);
    made_ = false;
    ownOrder(team);
    return orders_[orderOf_[index(team)]].data();
}

// Scores and z values share one slot, so a rankedZ call after this one finds the slot already
// owned and both pointers reach the same block.
float* EvaluationImage::rankedScores(int team) {
    checkTeam(team);
    made_ = false;
    ownValues(team);
    return values_[valuesOf_[index(team)]].scores.data();
}

float* EvaluationImage::rankedZ(int team) {
    checkTeam(team);
    made_ = false;
    ownValues(team);
    return values_[valuesOf_[index(team)]].z.data();
}

namespace {

// Team t gives up its slot for `to`; a slot no team holds is emptied.
template <typename Block>
void hold(std::vector<Block>& blocks, std::vector<int>& users, std::size_t& of, std::size_t to) {
    if (of == to) return;
    ++users[to];
    // Emptying frees the memory at once; the slot itself stays for freeSlot to hand out.
    if (--users[of] == 0 && of != 0) blocks[of] = Block{};
    of = to;
}

}  // namespace

// Only slot numbers and counts change here. A later write by either team copies the block first,
// leaving the other's as it was.
void EvaluationImage::repeatBlock(int team, int earlier) {
    checkTeam(team);
    checkTeam(earlier);
    made_ = false;
    hold(orders_, orderUsers_, orderOf_[index(team)], orderOf_[index(earlier)]);
    hold(values_, valueUsers_, valuesOf_[index(team)], valuesOf_[index(earlier)]);
}

void EvaluationImage::markRankedAlike(int team, int earlier) {
    checkTeam(team);
    if (earlier < 0 || earlier >= team) throw std::invalid_argument("not an earlier team");
    // Scores and z values stay the team's own, since equal order does not mean equal values.
    alike_[static_cast<std::size_t>(team)] = earlier;
    // The same entries in the same order: one list for both.
    if (earlier >= 1) hold(orders_, orderUsers_, orderOf_[index(team)], orderOf_[index(earlier)]);
}

std::string_view EvaluationImage::bytes() const {
    if (!made_) {
        // Each record is its entry with the team's score and z value.
        const auto pool = static_cast<std::size_t>(poolCount_);
        bytes_.assign(static_cast<std::size_t>(teamCount_) * pool * kRecordSize, '\0');
        auto* to = reinterpret_cast<std::uint8_t*>(bytes_.data());
        for (int t = 1; t <= teamCount_; ++t) {
            const std::uint16_t* entries = order(t);
            const Values& v = values(t);
            // With 100 entries, team 2's first record is number 100, at byte 3200.
            for (std::size_t b = 0; b < pool; ++b)
                writeRankedEntry(to + (offset(t) + b) * kRecordSize, entry(entries[b]), v.scores[b],
                                 v.z[b]);
        }
        made_ = true;
    }
    return bytes_;
}

std::int16_t EvaluationImage::player(int team, int b) const {
    return poolEntryPlayer(entry(order(team)[place(b)]));
}

std::int16_t EvaluationImage::position(int team, int b) const {
    return poolEntryPosition(entry(order(team)[place(b)]));
}

}  // namespace zandrel
