/*
 * Builds the text of the pick report in memory and does no file writing. One private routine lays
 * out a pick's line; pickLine returns it bare, while appendPickReportLine adds the line end.
 * PickReport starts with the header and appends through that same function, so its lines match
 * those appended to a caller's string.
 */
#include "engine/outputs/pick_report.h"

#include "text/number_format.h"

namespace zandrel {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr std::size_t kTeamWidth = 20;

void appendPickLine(std::string& out, int round, std::string_view teamName,
                    std::string_view fullName, std::string_view shortLabel) {
    // The cut must come before the padding below: with at most 20 characters left, kTeamWidth -
    // team.size() cannot wrap round. A name of 25 is cut to 20 and gets no blanks; one of 4 gets
    // 16.
    const std::string_view team = teamName.substr(0, kTeamWidth);
    // The round keeps the blank that a number turned into text carries in
    // place of its sign, so two blanks stand before the digits.
    out += "Round  ";
    appendWholeNumber(out, round);
    out += ' ';
    out += team;
    out.append(kTeamWidth - team.size(), ' ');
    out += ' ';
    out += fullName;
    out += ' ';
    out += shortLabel;
}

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
    std::string line;
    appendPickLine(line, round, teamName, fullName, shortLabel);
    return line;
}

std::string pickReportPath(const std::string& directory) {
    return (directory.empty() ? std::string(".") : directory) + "/PICKS.TXT";
}

PickReport::PickReport() : text_(pickReportHeader()) {}

void appendPickReportLine(std::string& out, int round, std::string_view teamName,
                          std::string_view fullName, std::string_view shortLabel) {
    appendPickLine(out, round, teamName, fullName, shortLabel);
    out += kLineEnd;
}

void PickReport::append(int round, std::string_view teamName, std::string_view fullName,
                        std::string_view shortLabel) {
    appendPickReportLine(text_, round, teamName, fullName, shortLabel);
}

void PickReport::reserve(std::size_t lines) {
    // The text already held is counted in, since reserve takes a total capacity and not an
    // addition.
    text_.reserve(text_.size() + lines * kUsualPickLine);
}

}  // namespace zandrel
