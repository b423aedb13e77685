#include "engine/picks_csv.h"

#include "text/cp437.h"
#include "text/number_format.h"

namespace {

constexpr const char* kRowEnd = "\r\n";

std::string withoutTrailingBlanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string quoted(const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string out = "\"";
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

void appendRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += quoted(fields[i]);
    }
    out += kRowEnd;
}

}  // namespace

const std::vector<std::string>& picksCsvColumns() {
    static const std::vector<std::string> columns = {
        "round",     "pick",     "team",  "team_name", "owner", "player", "first_name",
        "last_name", "position", "years", "AC",        "AG",    "DI",     "EN",
        "HA",        "IN",       "SP",    "ST",        "score", "rank",   "reason"};
    return columns;
}

std::vector<std::string> picksCsvFields(const DraftPick& pick) {
    std::vector<std::string> fields = {
        std::to_string(pick.round),
        std::to_string(pick.number),
        std::to_string(pick.team),
        cp437ToUtf8(pick.teamName),
        pick.humanOwned ? "human" : "computer",
        std::to_string(pick.player),
        cp437ToUtf8(withoutTrailingBlanks(pick.record.firstName())),
        cp437ToUtf8(withoutTrailingBlanks(pick.record.lastName())),
        cp437ToUtf8(pick.shortLabel),
        std::to_string(pick.years),
    };
    for (int rating : pick.ratings) fields.push_back(std::to_string(rating));
    fields.push_back(shortestText(pick.score));
    fields.push_back(std::to_string(pick.rank));
    fields.push_back(cp437ToUtf8(pick.reason));
    return fields;
}

std::string picksCsv(const std::vector<DraftPick>& picks) {
    std::string out;
    appendRow(out, picksCsvColumns());
    for (const DraftPick& pick : picks) appendRow(out, picksCsvFields(pick));
    return out;
}

std::string picksCsvPath(const std::string& directory) {
    return (directory.empty() ? std::string(".") : directory) + "/PICKS.CSV";
}
