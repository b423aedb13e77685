/*
 * Builds the draft's pick table as one string in memory, along with the path it belongs at;
 * nothing here opens or writes a file. picksCsv puts the column names first, then one row per pick
 * in the order given, passing header and rows alike through appendCsvRow. The names and the values
 * come from two separate lists that are matched only by position.
 */
#include "engine/picks_csv.h"

#include "text/cp437.h"
#include "text/csv_row.h"
#include "text/number_format.h"

namespace {}  // namespace

const std::vector<std::string>& picksCsvColumns() {
    static const std::vector<std::string> columns = {
        "round",     "pick",     "team",  "team_name", "owner", "player", "first_name",
        "last_name", "position", "years", "AC",        "AG",    "DI",     "EN",
        "HA",        "IN",       "SP",    "ST",        "score", "rank",   "reason"};
    return columns;
}

// Ten fixed fields, the ratings and three closing fields must add up to the 21 column names, so
// pick.ratings has to hold eight values in the order AC to ST. A column added or moved in
// picksCsvColumns needs the same change here.
std::vector<std::string> picksCsvFields(const DraftPick& pick) {
    std::vector<std::string> fields = {
        std::to_string(pick.round),
        std::to_string(pick.number),
        std::to_string(pick.team),
        cp437ToUtf8(pick.teamName),
        pick.humanOwned ? "human" : "computer",
        std::to_string(pick.player),
        cp437ToUtf8(shownFirstName(pick.record)),
        cp437ToUtf8(shownLastName(pick.record)),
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
    out.reserve((picks.size() + 1) * 160);  // about a row's length
    appendCsvRow(out, picksCsvColumns());
    for (const DraftPick& pick : picks) appendCsvRow(out, picksCsvFields(pick));
    return out;
}

std::string picksCsvPath(const std::string& directory) {
    return (directory.empty() ? std::string(".") : directory) + "/PICKS.CSV";
}
