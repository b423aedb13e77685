#pragma once
// The player file: 51-byte records, record n at (n - 1) * 51. Read only.
#include <string>
#include <vector>

#include "files/binary_file.h"
#include "league/player_record.h"

namespace zandrel {

class PlayerFile {
  public:
    void open(const std::string& path);  // FileError when missing or unreadable
    // Opens the player file of a league, where playerFilePathFor finds it.
    void openForLeague(const std::string& leaguePath);
    void close();
    bool isOpen() const { return file_.isOpen(); }
    const std::string& path() const { return file_.path(); }
    int recordCount() const;  // whole records in the file
    bool hasRecord(int n) const { return n >= 1 && n <= recordCount(); }
    // FileError when record n does not lie wholly in the file.
    void readPlayer(int n, PlayerRecord& buffer) const;
    // The records of the given numbers, in the order asked (a number may come
    // more than once). Only those records are read, neighbours together in
    // one read, so a draft costs a handful of reads whatever its size.
    // FileError as readPlayer.
    std::vector<PlayerRecord> readPlayers(const std::vector<int>& numbers) const;

  private:
    BinaryFile file_;
    int recordCount_ = 0;
};

}  // namespace zandrel
