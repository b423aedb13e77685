#pragma once
// The evaluation file (LeagueBaseName + ".EVF"): no header, one block per team
// in team-number order, each block the team's ranked pool as P PoolEntry
// records, best first. Record b of block t is at (t - 1) * P * 32 + (b - 1) * 32.
// The ranked lists stay here rather than in memory; the draft reads them back
// in chunks.
#include <cstdint>
#include <string>

#include "files/binary_file.h"

class EvaluationFile {
  public:
    // Creates the file (emptying an older one) and keeps it open. File errors
    // throw FileError.
    void create(const std::string& path, int poolCount);
    void close();
    // Closes the file and deletes it.
    void remove();
    bool isOpen() const { return file_.isOpen(); }
    const std::string& path() const { return path_; }
    int poolCount() const { return poolCount_; }

    // Writes `count` records of team t's block from record `first` (1-based) on.
    void writeRecords(int team, int first, const std::uint8_t* records, int count);
    // Reads `count` records of team t's block from record `first` (1-based) on;
    // FileError when they are not all there.
    void readRecords(int team, int first, std::uint8_t* records, int count) const;

  private:
    std::int64_t position(int team, int record) const;

    BinaryFile file_;
    std::string path_;
    int poolCount_ = 0;
};

// LeagueBaseName + ".EVF", where LeagueBaseName is the league path without a
// final ".LGE" (in any case).
std::string evaluationPathFor(const std::string& leaguePath);
// The league path with ".BAK" in place of its ".LGE" (appended when the name
// has no ".LGE").
std::string backupPathFor(const std::string& leaguePath);
