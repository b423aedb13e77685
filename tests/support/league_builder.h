#pragma once
// Test fixtures written as files: a temporary directory, a league file with
// its player file, and drafting profiles.
//
//   TempDir dir;
//   LeagueBuilder lb;
//   int qb = lb.addPlayer("Joe", "Smith", 0x0000, {60, 50, 70, 55, 80, 75, 40, 50},
//                         {70, 60, 75, 60, 85, 80, 45, 55}, 4);
//   lb.addTeam("Harbor Owls", {slotFor(qb)});      // slot 1 names qb, the rest 0
//   std::string league = lb.writeTo(dir);         // dir/TEST.LGE and dir/TEST.PYR
//   writeProfile(dir.file("DEFAULT.DPR"), ProfileBuilder().build());
//
// Team records are laid out where the builder's cursor stands (0 at first);
// addBytes/addGap move the cursor, putTeamAt places a record anywhere
// (overlaps allowed). Bytes of a team record other than the name and the
// slots hold a pattern derived from their position, so tests can check
// that they survive a write.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "league/team_record.h"
#include "profiles/draft_profile.h"

namespace zandrel {

// A directory under $TMPDIR (or /tmp), removed with everything in it when the
// object goes away.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// Writes `bytes` to `path`, replacing the file.
void writeBytes(const std::string& path, const std::string& bytes);

// The slot value that names player record n.
constexpr std::int16_t slotFor(int record) {
    return static_cast<std::int16_t>(record + TeamLayout::kPlayerBias);
}

using Ratings = std::array<std::uint8_t, 8>;  // AC AG DI EN HA IN SP ST

class LeagueBuilder {
  public:
    // Raw bytes at the cursor (a header, a gap, a stray tag...).
    LeagueBuilder& addBytes(const std::string& raw);
    LeagueBuilder& addGap(std::size_t n, char fill = '\0');

    // A team record at the cursor; slots beyond those given are 0. The name
    // is stored as given, then NUL-padded; a 17-character name has no NUL.
    // Returns the team's 1-based record position in the file.
    int addTeam(const std::string& name, std::initializer_list<std::int16_t> slots = {});
    int addTeam(const std::string& name, const std::vector<std::int16_t>& slots);
    // A team record at 0-based byte position `pos` (may overlap others or lie
    // past the end; the gap is zero-filled). The cursor moves only if the
    // record ends beyond it.
    int putTeamAt(std::size_t pos, const std::string& name,
                  const std::vector<std::int16_t>& slots = {});
    // The raw bytes of the 17-byte name field of the record at 1-based
    // position `offset` (for names with odd padding).
    void setNameField(int offset, const std::string& exactly17);

    // A player record; returns its record number (1, 2, ...).
    int addPlayer(const std::string& first, const std::string& last, std::int16_t positionCode,
                  const Ratings& actual, const Ratings& potential, int years);
    // A player of a position with middling ratings and a made-up name.
    int addPlayer(std::int16_t positionCode, std::uint8_t rating = 50, int years = 3);
    // Raw bytes appended to the player file (a torn last record, say).
    LeagueBuilder& addPlayerBytes(const std::string& raw);

    const std::string& leagueBytes() const { return league_; }
    const std::string& playerBytes() const { return players_; }
    int playerCount() const { return static_cast<int>(players_.size() / 51); }

    // Writes <base>.LGE and <base>.PYR into the directory; returns the
    // league's path.
    std::string writeTo(const TempDir& dir, const std::string& base = "TEST") const;

    // The byte a team record holds at an uninterpreted position.
    static std::uint8_t fillerByte(std::size_t recordOffset);

  private:
    std::string league_;
    std::string players_;
};

// A profile with the same block in all 14 groups unless told otherwise; it
// starts as weight 100, keys AC AG DI EN HA IN SP ST, youth/experience 5.
class ProfileBuilder {
  public:
    ProfileBuilder();
    ProfileBuilder& all(std::int16_t weight, const std::array<std::int16_t, 8>& keys,
                        std::int16_t youth);
    ProfileBuilder& group(int g, std::int16_t weight, const std::array<std::int16_t, 8>& keys,
                          std::int16_t youth);
    DraftProfile build() const { return profile_; }
    // Writes the 480-byte record to `path`; returns the path.
    std::string writeTo(const std::string& path) const;

  private:
    DraftProfile profile_;
};

}  // namespace zandrel
