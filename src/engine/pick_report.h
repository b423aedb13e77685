#pragma once
// "PICKS.TXT": four header lines, then one line per pick as it is made, every
// line ending CR LF. Lines go straight to the file, so a draft that stops
// early leaves the picks so far.
#include <string>

#include "files/binary_file.h"

class PickReport {
  public:
    // Creates or empties directory + "/PICKS.TXT" and writes the header.
    void create(const std::string& directory);
    void append(int round, const std::string& teamName, const std::string& fullName,
                const std::string& shortLabel);
    void close() { file_.close(); }
    bool isOpen() const { return file_.isOpen(); }
    const std::string& path() const { return file_.path(); }

  private:
    void write(const std::string& line);

    BinaryFile file_;
    std::int64_t end_ = 0;
};

// The header, each line with its CR LF.
std::string pickReportHeader();
// "Round " + " " + round + " " + team name in exactly 20 characters + " " +
// full name + " " + short label, without the line end.
std::string pickLine(int round, const std::string& teamName, const std::string& fullName,
                     const std::string& shortLabel);
