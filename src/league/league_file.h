#pragma once
// The league file: its team records are found by scanning every byte position
// for the tag "T00:". A team record is always read and written whole.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/binary_file.h"
#include "league/league_image.h"
#include "league/team_record.h"
#include "progress/progress_sink.h"

namespace zandrel {

// A league that the program will not load. `what()` is the message to show.
class LeagueRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

constexpr int kMaxScreenTeams = 28;
constexpr std::int64_t kMaxLeagueBytes = 32767;

class LeagueFile {
  public:
    // Opens the league for reading and writing and scans it. Refuses (throws
    // LeagueRefused with "Invalid League File") a file of 32768 bytes or more,
    // one with no tag, a tag in its first five bytes or a record that does not
    // lie wholly inside the file; with maxTeams > 0 refuses more teams than
    // that. File errors throw FileError. On any refusal nothing stays open.
    void open(const std::string& path, ProgressSink& progress, int maxTeams);
    // The same, the file opened for reading only (a draft that writes
    // nothing may read a league it could not write).
    void openReadOnly(const std::string& path, ProgressSink& progress, int maxTeams);
    // As open, and the bytes it read are kept for the next readImage(),
    // which then reads nothing: for a caller that drafts the league at once
    // (the shell's draft), so that the file is read only once.
    void openForDraft(const std::string& path, ProgressSink& progress, int maxTeams);
    void close();
    bool isOpen() const { return file_.isOpen(); }
    const std::string& path() const { return file_.path(); }

    int teamCount() const { return static_cast<int>(offsets_.size()); }
    // 1-based file position of team t's record (tag position minus 5).
    int teamOffset(int t) const { return offsets_.at(t - 1); }

    void readTeam(int t, TeamRecord& buffer) const;
    void writeTeam(int t, const TeamRecord& buffer);
    // The whole file as it stands now, with the record positions of the scan,
    // in one read (or none, the first time after openForDraft). FileError
    // ("short read") when it has become too short for a record.
    LeagueImage readImage();
    // Other bytes of this league (the league before a draft, from its
    // backup) with the record positions of the scan; FileError when they
    // hold their team records elsewhere (another league).
    LeagueImage imageOf(std::string bytes) const;
    // TeamName(1..TeamCount), index 0 unused.
    std::vector<std::string> buildNameTable() const;

  private:
    void openWith(const std::string& path, BinaryFile::Mode mode, ProgressSink& progress,
                  int maxTeams, bool keepBytes = false);

    BinaryFile file_;
    std::vector<int> offsets_;
    std::optional<std::string> keptBytes_;  // what openForDraft read, until used
};

// The scan on its own: every 1-based position d = 1..L is tested for the tag;
// the gauge gets Max = L / 100, Min = 1 and Value = d / 100 at each multiple of
// 100, as the wait window shows it. Returns the 1-based record positions.
std::vector<int> scanTeams(const std::uint8_t* data, std::size_t length, ProgressSink& progress);

// The refusals of LeagueFile::open for record positions found in a file of
// `length` bytes (throws LeagueRefused).
void checkLeagueLayout(const std::vector<int>& offsets, std::int64_t length, int maxTeams);
// Scans a league file already read into memory and applies the same
// refusals, for tools that only look at a league.
std::vector<int> scanLeagueImage(const std::string& image, ProgressSink& progress, int maxTeams);
// The team record at 1-based position `offset` of such an image (the
// position must have passed checkLeagueLayout).
TeamRecord teamRecordAt(const std::string& image, int offset);

}  // namespace zandrel
