#pragma once
// A league file's bytes in memory with the positions of its team records. A
// draft reads and writes team records here exactly as it would in the file,
// whole and in the rules' order, so records that share bytes see each other's
// writes as they would on disk; the file itself is replaced only when the
// draft commits.
#include <string>
#include <vector>

#include "league/team_record.h"

namespace zandrel {

class LeagueImage {
  public:
    LeagueImage() = default;
    // offsets: the 1-based record positions of a scan; every record must lie
    // wholly inside bytes (std::invalid_argument otherwise).
    LeagueImage(std::string bytes, std::vector<int> offsets);

    int teamCount() const { return static_cast<int>(offsets_.size()); }
    int teamOffset(int t) const { return offsets_.at(static_cast<std::size_t>(t - 1)); }
    const std::string& bytes() const { return bytes_; }

    void readTeam(int t, TeamRecord& buffer) const;
    void writeTeam(int t, const TeamRecord& buffer);

  private:
    std::string bytes_;
    std::vector<int> offsets_;
};

}  // namespace zandrel
