#pragma once
// "PICKS.TXT": four header lines, then one line per pick in draft order,
// every line ending CR LF. A draft writes it from its picks as it commits
// (appendPickReportLine); PickReport holds a whole one in memory.
#include <cstddef>
#include <string>
#include <string_view>

namespace zandrel {

class PickReport {
  public:
    PickReport();
    void append(int round, std::string_view teamName, std::string_view fullName,
                std::string_view shortLabel);
    // Room for that many more pick lines of a usual length.
    void reserve(std::size_t lines);
    // The file's contents so far.
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// The room a pick's line usually takes: "Round  45 ", the team, a full name
// of two names of 13, the label, CR LF.
inline constexpr std::size_t kUsualPickLine = 10 + 20 + 1 + 27 + 1 + 2 + 2;

// directory + "/PICKS.TXT" (the current directory when directory is empty).
std::string pickReportPath(const std::string& directory);
// The header, each line with its CR LF.
std::string pickReportHeader();
// One pick's line with its CR LF, appended to out.
void appendPickReportLine(std::string& out, int round, std::string_view teamName,
                          std::string_view fullName, std::string_view shortLabel);
// "Round " + " " + round + " " + team name in exactly 20 characters + " " +
// full name + " " + short label, without the line end.
std::string pickLine(int round, const std::string& teamName, const std::string& fullName,
                     const std::string& shortLabel);

}  // namespace zandrel
