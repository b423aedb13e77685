#pragma once
// The evaluation file's bytes in memory (LeagueBaseName + ".EVF" on disk): no
// header, one block per team in team-number order, each block the team's
// ranked pool as P PoolEntry records, best first. Record b of block t is at
// (t - 1) * P * 32 + (b - 1) * 32. The draft reads its ranked lists here; the
// file is written only when a draft stops before its end.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// The image keeps each block as the pool's entries in the team's order, with
// the team's scores and z values, and makes the file's bytes only when they
// are asked for: at a quit, or by a test. Teams whose passes repeat an
// earlier team's hold that team's block itself, and teams that rank the pool
// alike hold one list of entries: at 111 teams of one profile the blocks
// take some tens of kilobytes instead of 5.5 MB.
class EvaluationImage {
  public:
    // N blocks over the pool's entries (P records of 32 bytes, numbered 0 to
    // P - 1 in the order given), each to be set with the three arrays below
    // (until then a block of entry 0, scores and z values 0).
    void create(int teamCount, std::vector<std::uint8_t> entries);
    int poolCount() const { return poolCount_; }
    int teamCount() const { return teamCount_; }

    // Team t's block as P entry numbers, scores and z values, place by
    // place, to be written by the evaluation. A block held with another team
    // becomes the team's own first, as it stood.
    std::uint16_t* rankedEntries(int team);
    float* rankedScores(int team);
    float* rankedZ(int team);
    // Team t's pass repeated the earlier team's: its block is that block,
    // entries, scores and z values, and stays so until written again.
    void repeatBlock(int team, int earlier);
    // The entries of team t's block, best first: entry order(t)[b - 1]
    // stands at place b.
    const std::uint16_t* order(int team) const { return orders_[orderOf_[index(team)]].data(); }
    // The pool entry of a number.
    const std::uint8_t* entry(std::uint32_t number) const {
        return entries_.data() + static_cast<std::size_t>(number) * kRecordSize;
    }

    // Team t's block lists the entries in the order of the earlier team's
    // (0: not known to), so that what is built from the one may serve the
    // other; the two then hold one list of entries. Marked by the evaluation
    // once both blocks are written.
    void markRankedAlike(int team, int earlier);
    int rankedAlike(int team) const { return alike_[static_cast<std::size_t>(team)]; }

    // Place b (1-based) of team t's block.
    std::int16_t player(int team, int b) const;
    std::int16_t position(int team, int b) const;
    float score(int team, int b) const { return values(team).scores[place(b)]; }
    float z(int team, int b) const { return values(team).z[place(b)]; }
    // Record b of team t's block, as the file holds it.
    const std::uint8_t* record(int team, int b) const {
        return reinterpret_cast<const std::uint8_t*>(bytes().data()) +
               (offset(team) + place(b)) * kRecordSize;
    }
    // The file's contents.
    std::string_view bytes() const;

  private:
    static constexpr std::size_t kRecordSize = 32;
    struct Values {
        std::vector<float> scores;
        std::vector<float> z;
    };
    std::size_t offset(int team) const {
        return static_cast<std::size_t>(team - 1) * static_cast<std::size_t>(poolCount_);
    }
    static std::size_t place(int b) { return static_cast<std::size_t>(b - 1); }
    static std::size_t index(int team) { return static_cast<std::size_t>(team); }
    const Values& values(int team) const { return values_[valuesOf_[index(team)]]; }
    void checkTeam(int team) const;
    // Team t's own list of entries and own values, made when it holds them
    // with another team.
    void ownOrder(int team);
    void ownValues(int team);
    // A slot for a new list or values: one no team holds any more, or a new
    // one.
    static std::size_t freeSlot(std::vector<int>& users);

    int teamCount_ = 0;
    int poolCount_ = 0;
    std::vector<std::uint8_t> entries_;
    // The lists of entries and the values the teams hold, by slot; slot 0 is
    // the block every team holds until its own is written. orderOf_ and
    // valuesOf_ name each team's slots (index 0 unused); the users count the
    // teams holding a slot.
    std::vector<std::vector<std::uint16_t>> orders_;
    std::vector<Values> values_;
    std::vector<int> orderUsers_, valueUsers_;
    std::vector<std::size_t> orderOf_, valuesOf_;
    std::vector<int> alike_;  // by team, 0 unused
    // The file's bytes, made when first asked for since the blocks changed.
    mutable std::string bytes_;
    mutable bool made_ = false;
};

}  // namespace zandrel
