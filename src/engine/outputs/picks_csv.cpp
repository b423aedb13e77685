#include "engine/outputs/picks_csv.h"

#include <type_traits>

#include "text/csv_row.h"

namespace zandrel {

namespace {

void appendRow(std::string& out, const DraftPick& pick) {
    CsvRow row(out);
    forEachPicksCsvField(pick, [&row](auto value) {
        using Field = decltype(value);
        if constexpr (std::is_same_v<Field, std::string_view>)
            row.cp437Text(value);
        else if constexpr (std::is_same_v<Field, const char*>)
            row.text(value);
        else
            row.number(value);
    });
    row.end();
}

}  // namespace

const std::vector<std::string>& picksCsvColumns() {
    static const std::vector<std::string> columns = {
        "round",     "pick",     "team",  "team_name", "owner", "player", "first_name",
        "last_name", "position", "years", "AC",        "AG",    "DI",     "EN",
        "HA",        "IN",       "SP",    "ST",        "score", "rank",   "reason"};
    return columns;
}

std::string picksCsv(const std::vector<DraftPick>& picks) {
    std::string out;
    // The rows as they usually are: numbers, short names, a reason of one or
    // two clauses.
    constexpr std::size_t kUsualRow = 256;
    out.reserve((picks.size() + 1) * kUsualRow);
    appendCsvRow(out, picksCsvColumns());
    for (const DraftPick& pick : picks) appendRow(out, pick);
    return out;
}

std::string picksCsvPath(const std::string& directory) {
    return (directory.empty() ? std::string(".") : directory) + "/PICKS.CSV";
}

}  // namespace zandrel
