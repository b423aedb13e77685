#include "engine/outputs/picks_csv.h"

#include <type_traits>

#include "text/csv_row.h"
#include "text/number_format.h"
#include "text/text_room.h"

namespace zandrel {

namespace {

// The most a row can take: every number at its longest, every text a field
// of glyphs, the separators and the line end.
std::size_t rowRoom(const DraftPick& pick) {
    constexpr std::size_t kNumbers = 13 * kWholeNumberRoom<int> + kShortestTextRoom;
    constexpr std::size_t kSeparators = 20 + 2;
    constexpr std::size_t kOwner = 8;  // "computer"
    constexpr std::size_t kNames = 2 * cp437CsvFieldRoom(PlayerLayout::kNameSize);
    return kNumbers + kSeparators + kOwner + kNames + cp437CsvFieldRoom(pick.teamName.size()) +
           cp437CsvFieldRoom(pick.shortLabel.size()) + cp437CsvFieldRoom(pick.reason.size());
}

void appendRow(std::string& out, const DraftPick& pick) {
    char* at = openRoom(out, rowRoom(pick));
    bool first = true;
    forEachPicksCsvField(pick, [&at, &first](auto value) {
        if (!first) *at++ = ',';
        first = false;
        using Field = decltype(value);
        if constexpr (std::is_same_v<Field, float>)
            at = writeShortestText(at, value);
        else if constexpr (std::is_same_v<Field, std::string_view>)
            at = writeCp437CsvField(at, value);
        else if constexpr (std::is_same_v<Field, const char*>)
            at = writeText(at, value);  // never needs quotes
        else
            at = writeWholeNumber(at, value);  // never needs quotes
    });
    *at++ = '\r';
    *at++ = '\n';
    closeRoom(out, at);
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
    constexpr std::size_t kUsualRow = 200;
    out.reserve((picks.size() + 1) * kUsualRow);
    appendCsvRow(out, picksCsvColumns());
    for (const DraftPick& pick : picks) appendRow(out, pick);
    return out;
}

std::string picksCsvPath(const std::string& directory) {
    return (directory.empty() ? std::string(".") : directory) + "/PICKS.CSV";
}

}  // namespace zandrel
