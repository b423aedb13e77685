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
// are asked for: at a quit, or by a test.
class EvaluationImage {
  public:
    // N blocks over the pool's entries (P records of 32 bytes, numbered 0 to
    // P - 1 in the order given), each to be set with the three arrays below.
    void create(int teamCount, std::vector<std::uint8_t> entries);
    int poolCount() const { return poolCount_; }
    int teamCount() const { return teamCount_; }

    // Team t's block as P entry numbers, scores and z values, place by
    // place, to be written by the evaluation.
    std::uint16_t* rankedEntries(int team);
    float* rankedScores(int team);
    float* rankedZ(int team);
    // The entries of team t's block, best first: entry order(t)[b - 1]
    // stands at place b.
    const std::uint16_t* order(int team) const { return orders_.data() + offset(team); }
    // The pool entry of a number.
    const std::uint8_t* entry(std::uint32_t number) const {
        return entries_.data() + static_cast<std::size_t>(number) * kRecordSize;
    }

    // Team t's block lists the entries in the order of the earlier team's
    // (0: not known to), so that what is built from the one may serve the
    // other. Marked by the evaluation once both blocks are written.
    void markRankedAlike(int team, int earlier);
    int rankedAlike(int team) const { return alike_[static_cast<std::size_t>(team)]; }

    // Place b (1-based) of team t's block.
    std::int16_t player(int team, int b) const;
    std::int16_t position(int team, int b) const;
    float score(int team, int b) const { return scores_[offset(team) + place(b)]; }
    float z(int team, int b) const { return zs_[offset(team) + place(b)]; }
    // Record b of team t's block, as the file holds it.
    const std::uint8_t* record(int team, int b) const {
        return reinterpret_cast<const std::uint8_t*>(bytes().data()) +
               (offset(team) + place(b)) * kRecordSize;
    }
    // The file's contents.
    std::string_view bytes() const;

  private:
    static constexpr std::size_t kRecordSize = 32;
    std::size_t offset(int team) const {
        return static_cast<std::size_t>(team - 1) * static_cast<std::size_t>(poolCount_);
    }
    static std::size_t place(int b) { return static_cast<std::size_t>(b - 1); }
    void checkTeam(int team) const;

    int teamCount_ = 0;
    int poolCount_ = 0;
    std::vector<std::uint8_t> entries_;
    std::vector<std::uint16_t> orders_;
    std::vector<float> scores_;
    std::vector<float> zs_;
    std::vector<int> alike_;  // by team, 0 unused
    // The file's bytes, made when first asked for since the blocks changed.
    mutable std::string bytes_;
    mutable bool made_ = false;
};

}  // namespace zandrel
