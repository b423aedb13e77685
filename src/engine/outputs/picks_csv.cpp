/*
 * Writes picks as CSV rows and reads such text back. Writing goes through forEachPicksCsvField,
 * which hands each value to a row writer by its type. Reading walks the text once, a character at
 * a time, collecting a field, then a row, then the list of rows. Only after that are the header
 * and the row lengths checked, and the header dropped.
 */
#include "engine/outputs/picks_csv.h"

#include <stdexcept>
#include <type_traits>

#include "text/csv_row.h"

namespace zandrel {

void appendPicksCsvRow(std::string& out, const DraftPick& pick) {
    CsvRow row(out);
    forEachPicksCsvField(pick, [&row](auto value) {
        using Field = decltype(value);
        // The lambda is compiled once for each field type, so the branch is chosen by type and not
        // by value; int and float both end in the number branch.
        if constexpr (std::is_same_v<Field, std::string_view>)
            row.cp437Text(value);
        else if constexpr (std::is_same_v<Field, const char*>)
            row.text(value);
        else
            row.number(value);
    });
    row.end();
}

void appendPicksCsvHeader(std::string& out) { appendCsvRow(out, picksCsvColumns()); }

const std::vector<std::string>& picksCsvColumns() {
    // The names must stand in the order forEachPicksCsvField visits the fields, with AC to ST
    // covering the ratings loop. The reader compares a file's header with this list, so a changed
    // name makes it refuse files written before.
    static const std::vector<std::string> columns = {
        "round",     "pick",     "team",  "team_name", "owner", "player", "first_name",
        "last_name", "position", "years", "AC",        "AG",    "DI",     "EN",
        "HA",        "IN",       "SP",    "ST",        "score", "rank",   "reason"};
    return columns;
}

std::string picksCsv(const std::vector<DraftPick>& picks) {
    std::string out;
    out.reserve((picks.size() + 1) * kUsualPicksCsvRow);
    appendPicksCsvHeader(out);
    for (const DraftPick& pick : picks) appendPicksCsvRow(out, pick);
    return out;
}

std::vector<std::vector<std::string>> readPicksCsv(const std::string& text) {
    // RFC 4180 as the writer writes it: a field quoted when it holds a
    // comma, a quote or a line end, a quote inside doubled, CR LF after
    // every row.
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    bool wasQuoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Inside quotes this branch takes every character, so commas and line ends there are kept
        // as text and do not end the field.
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                // Steps over the second quote of the pair, which would otherwise be taken as the
                // closing one: "a""b" reads as a"b.
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"' && field.empty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
            wasQuoted = false;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            row.push_back(std::move(field));
            field.clear();
            wasQuoted = false;
            rows.push_back(std::move(row));
            row.clear();
            ++i;
        } else if (c == '"' || c == '\r' || c == '\n') {
            throw std::invalid_argument("a stray quote or line end in row " +
                                        std::to_string(rows.size() + 1));
        } else {
            field += c;
        }
    }
    if (quoted) throw std::invalid_argument("a quote left open");
    // A complete last row has just emptied both, so anything still held means the text stopped
    // before its CR LF.
    if (!field.empty() || !row.empty())
        throw std::invalid_argument("a last row without its line end");
    if (rows.empty() || rows.front() != picksCsvColumns())
        throw std::invalid_argument("not the header of PICKS.CSV");
    rows.erase(rows.begin());
    // With the header gone, index 0 is the file's second row, hence r + 2 in the message.
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (rows[r].size() != picksCsvColumns().size())
            throw std::invalid_argument("row " + std::to_string(r + 2) + " has " +
                                        std::to_string(rows[r].size()) + " fields");
    return rows;
}

std::string picksCsvPath(const std::string& directory) {
    return (directory.empty() ? std::string(".") : directory) + "/PICKS.CSV";
}

}  // namespace zandrel
