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

class EvaluationImage {
  public:
    // N blocks of P zeroed records; with `zeroed` false their bytes are
    // left as they come, for a writer that fills every block.
    void create(int teamCount, int poolCount, bool zeroed = true);
    int poolCount() const { return poolCount_; }
    int teamCount() const { return teamCount_; }

    // Writes `count` records of team t's block from record `first` (1-based) on.
    void writeRecords(int team, int first, const std::uint8_t* records, int count);
    // Team t's block, P records, to be written in place.
    std::uint8_t* block(int team);
    // Record b (1-based) of team t's block.
    const std::uint8_t* record(int team, int b) const { return bytes_.get() + position(team, b); }
    // The numbers of the pool entries in team t's block, when the evaluation
    // kept them (null otherwise): entry order(t)[b - 1] stands at place b,
    // each entry under one number in every block. They are not part of the
    // file.
    void setOrder(int team, const std::uint32_t* entries);
    const std::uint16_t* order(int team) const {
        return orders_.empty() ? nullptr
                               : orders_.data() + static_cast<std::size_t>(team - 1) *
                                                      static_cast<std::size_t>(poolCount_);
    }
    // The file's contents.
    std::string_view bytes() const { return {reinterpret_cast<const char*>(bytes_.get()), size_}; }

  private:
    std::size_t position(int team, int record) const;

    std::unique_ptr<std::uint8_t[]> bytes_;
    std::size_t size_ = 0;
    std::vector<std::uint16_t> orders_;
    int teamCount_ = 0;
    int poolCount_ = 0;
};

// LeagueBaseName + ".EVF", where LeagueBaseName is the league path without a
// final ".LGE" (in any case).
std::string evaluationPathFor(const std::string& leaguePath);
// The league path with ".BAK" in place of its ".LGE" (appended when the name
// has no ".LGE").
std::string backupPathFor(const std::string& leaguePath);
