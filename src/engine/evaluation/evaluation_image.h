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

//
// A draft's image keeps each block as the pool's entries in the team's
// order, with the team's scores and z values (ranked form), and makes the
// file's bytes only when they are asked for: at a quit, or by a test.
class EvaluationImage {
  public:
    // N blocks of P zeroed records, to be written with writeRecords.
    void create(int teamCount, int poolCount);
    // N blocks over the pool's entries (P records of 32 bytes, numbered 0 to
    // P - 1 in the order given), each to be set with the three arrays below.
    void createRanked(int teamCount, std::vector<std::uint8_t> entries);
    int poolCount() const { return poolCount_; }
    int teamCount() const { return teamCount_; }

    // Writes `count` records of team t's block from record `first` (1-based) on.
    void writeRecords(int team, int first, const std::uint8_t* records, int count);

    // Ranked form only: team t's block as P entry numbers, scores and z
    // values, place by place, to be written by the evaluation.
    std::uint16_t* rankedEntries(int team);
    float* rankedScores(int team);
    float* rankedZ(int team);
    // The entries of team t's block, best first, in ranked form (null
    // otherwise): entry order(t)[b - 1] stands at place b.
    const std::uint16_t* order(int team) const {
        return ranked_ ? orders_.data() + offset(team) : nullptr;
    }
    // The pool entry of a number, in ranked form.
    const std::uint8_t* entry(std::uint32_t number) const {
        return entries_.data() + static_cast<std::size_t>(number) * kRecordSize;
    }

    // Place b (1-based) of team t's block, in either form.
    std::int16_t player(int team, int b) const;
    std::int16_t position(int team, int b) const;
    float score(int team, int b) const;
    float z(int team, int b) const;
    // Record b of team t's block, as the file holds it.
    const std::uint8_t* record(int team, int b) const {
        return bytes().size() == 0
                   ? nullptr
                   : bytes_.get() + (offset(team) + static_cast<std::size_t>(b - 1)) * kRecordSize;
    }
    // The file's contents.
    std::string_view bytes() const;

  private:
    static constexpr std::size_t kRecordSize = 32;
    std::size_t offset(int team) const {
        return static_cast<std::size_t>(team - 1) * static_cast<std::size_t>(poolCount_);
    }
    void checkTeam(int team) const;

    int teamCount_ = 0;
    int poolCount_ = 0;
    bool ranked_ = false;
    // The file's bytes: always in the plain form, made on demand in ranked form.
    mutable std::unique_ptr<std::uint8_t[]> bytes_;
    mutable bool made_ = false;
    std::size_t size_ = 0;
    // Ranked form.
    std::vector<std::uint8_t> entries_;
    std::vector<std::uint16_t> orders_;
    std::vector<float> scores_;
    std::vector<float> zs_;
};

// LeagueBaseName + ".EVF", where LeagueBaseName is the league path without a
// final ".LGE" (in any case).
std::string evaluationPathFor(const std::string& leaguePath);
// The league path with ".BAK" in place of its ".LGE" (appended when the name
// has no ".LGE").
std::string backupPathFor(const std::string& leaguePath);

}  // namespace zandrel
