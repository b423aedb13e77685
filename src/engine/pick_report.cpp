#include "engine/pick_report.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

}  // namespace

std::string pickReportHeader() {
    std::string header;
    header += std::string("       Zandrel - Draft Pick Breakdown") + kLineEnd;
    header += std::string("       Zandrel Draft Simulator Version ") + ZANDREL_VERSION + kLineEnd;
    header += std::string("       Rosters drafted by team profile and position need") + kLineEnd;
    header += std::string(50, '-') + kLineEnd;
    return header;
}

std::string pickLine(int round, const std::string& teamName, const std::string& fullName,
                     const std::string& shortLabel) {
    std::string team = teamName.substr(0, 20);
    team.resize(20, ' ');
    // The round keeps the blank that a number turned into text carries in
    // place of its sign, so two blanks stand before the digits.
    return "Round  " + std::to_string(round) + " " + team + " " + fullName + " " + shortLabel;
}

std::string pickReportPath(const std::string& directory) {
    return (directory.empty() ? std::string(".") : directory) + "/PICKS.TXT";
}

PickReport::PickReport() : text_(pickReportHeader()) {}

void PickReport::append(int round, const std::string& teamName, const std::string& fullName,
                        const std::string& shortLabel) {
    text_ += pickLine(round, teamName, fullName, shortLabel) + kLineEnd;
}
