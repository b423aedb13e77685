#include "engine/outputs/pick_report.h"

#include "text/number_format.h"
#include "text/text_room.h"

namespace zandrel {

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr std::size_t kTeamWidth = 20;
// "Round  45 ", the team, a full name of two names of 13, the label, CR LF.
constexpr std::size_t kUsualLine = 10 + kTeamWidth + 1 + 27 + 1 + 2 + 2;

std::size_t pickLineRoom(std::string_view fullName, std::string_view shortLabel) {
    return 7 + kWholeNumberRoom<int> + 1 + kTeamWidth + 1 + fullName.size() + 1 + shortLabel.size();
}

// The line at `at`, which must have pickLineRoom of room.
char* writePickLine(char* at, int round, std::string_view teamName, std::string_view fullName,
                    std::string_view shortLabel) {
    const std::string_view team = teamName.substr(0, kTeamWidth);
    // The round keeps the blank that a number turned into text carries in
    // place of its sign, so two blanks stand before the digits.
    at = writeText(at, "Round  ");
    at = writeWholeNumber(at, round);
    *at++ = ' ';
    at = writeText(at, team);
    at = writeBlanks(at, kTeamWidth - team.size());
    *at++ = ' ';
    at = writeText(at, fullName);
    *at++ = ' ';
    return writeText(at, shortLabel);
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
    char* const start = openRoom(line, pickLineRoom(fullName, shortLabel));
    closeRoom(line, writePickLine(start, round, teamName, fullName, shortLabel));
    return line;
}

std::string pickReportPath(const std::string& directory) {
    return (directory.empty() ? std::string(".") : directory) + "/PICKS.TXT";
}

PickReport::PickReport() : text_(pickReportHeader()) {}

void PickReport::append(int round, std::string_view teamName, std::string_view fullName,
                        std::string_view shortLabel) {
    char* at = openRoom(text_, pickLineRoom(fullName, shortLabel) + 2);
    at = writePickLine(at, round, teamName, fullName, shortLabel);
    at = writeText(at, kLineEnd);
    closeRoom(text_, at);
}

void PickReport::reserve(std::size_t lines) { text_.reserve(text_.size() + lines * kUsualLine); }

}  // namespace zandrel
