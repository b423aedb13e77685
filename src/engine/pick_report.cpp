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

void PickReport::create(const std::string& directory) {
    const std::string dir = directory.empty() ? "." : directory;
    file_.open(dir + "/PICKS.TXT", BinaryFile::Mode::Truncate);
    end_ = 0;
    write(pickReportHeader());
}

void PickReport::append(int round, const std::string& teamName, const std::string& fullName,
                        const std::string& shortLabel) {
    write(pickLine(round, teamName, fullName, shortLabel) + kLineEnd);
}

void PickReport::write(const std::string& text) {
    file_.writeAt(end_, text.data(), text.size());
    end_ += static_cast<std::int64_t>(text.size());
}
