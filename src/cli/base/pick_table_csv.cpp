/*
 * Reads a pick table from CSV text into rounds by picks, and writes one back in the same form.
 * Rows may come in any order, so each is checked and put in its cell, and gaps are looked for only
 * after the last row. The first fault ends the reading with DraftRefused, so a returned table is
 * always complete.
 */
#include "cli/base/pick_table_csv.h"

#include <cctype>

#include "engine/draft/draft_refused.h"
#include "files/binary_file.h"

namespace zandrel {

namespace {

// A whole number of at most six digits, nothing else; -1 otherwise.
int wholeNumber(const std::string& text) {
    // Six digits keep the sum below at 999999 or less, so it cannot overflow. -1 can mark a
    // failure because a minus sign is never accepted.
    if (text.empty() || text.size() > 6) return -1;
    int value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Gives one field more than there are commas, so "1,2," has three, the last empty. Only spaces are
// trimmed, and quotes have no special meaning.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        std::string field = line.substr(start, comma - start);
        // Blanks around a field are no part of it.
        const std::size_t first = field.find_first_not_of(' ');
        const std::size_t last = field.find_last_not_of(' ');
        fields.push_back(first == std::string::npos ? std::string()
                                                    : field.substr(first, last - first + 1));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return fields;
}

}  // namespace

std::vector<std::vector<int>> parsePickTableCsv(const std::string& text, const std::string& name,
                                                int teamCount, int rounds) {
    auto refuse = [&](int line, const std::string& problem) {
        throw DraftRefused(DraftRefused::Reason::PickTableInvalid,
                           "The Pick Table " + name +
                               (line > 0 ? ", Line " + std::to_string(line) : std::string()) +
                               " : " + problem);
    };
    // 0 marks a cell no row has filled yet, which works because teams count from 1.
    std::vector<std::vector<int>> table(static_cast<std::size_t>(rounds),
                                        std::vector<int>(static_cast<std::size_t>(teamCount), 0));
    std::vector<int> held(static_cast<std::size_t>(teamCount) + 1, 0);
    std::size_t start = 0;
    int line = 0;
    bool header = false;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string row = text.substr(start, end - start);
        start = end + 1;
        // Blank lines count too, so the number in a message matches the line in an editor.
        ++line;
        if (!row.empty() && row.back() == '\r') row.pop_back();
        if (line == 1 && row.rfind("\xEF\xBB\xBF", 0) == 0) row.erase(0, 3);  // a UTF-8 mark
        // Blank rows are skipped even before the header, so the header is the first row with text
        // in it.
        if (row.find_first_not_of(' ') == std::string::npos) continue;
        const std::vector<std::string> fields = fieldsOf(row);
        if (!header) {
            if (fields != std::vector<std::string>{"round", "pick", "team"})
                refuse(line, "The First Row Must Be round,pick,team");
            header = true;
            continue;
        }
        if (fields.size() != 3) refuse(line, "A Row Holds Three Numbers: round,pick,team");
        const int round = wholeNumber(fields[0]);
        const int pick = wholeNumber(fields[1]);
        const int team = wholeNumber(fields[2]);
        if (round < 0 || pick < 0 || team < 0)
            refuse(line, "A Row Holds Three Whole Numbers: round,pick,team");
        // These three range checks must precede the indexing of table and held below.
        if (round < 1 || round > rounds)
            refuse(line, "Round " + std::to_string(round) + "; The Draft Has Rounds 1 To " +
                             std::to_string(rounds));
        if (pick < 1 || pick > teamCount)
            refuse(line, "Pick " + std::to_string(pick) + "; A Round Has Picks 1 To " +
                             std::to_string(teamCount));
        if (team < 1 || team > teamCount)
            refuse(line, "Team " + std::to_string(team) + "; The League Has Teams 1 To " +
                             std::to_string(teamCount));
        int& cell = table[static_cast<std::size_t>(round - 1)][static_cast<std::size_t>(pick - 1)];
        if (cell != 0)
            refuse(line, "Round " + std::to_string(round) + ", Pick " + std::to_string(pick) +
                             " Is Given Twice");
        // No team may exceed rounds, and every cell must be filled in the end, so each team holds
        // exactly that many. With 2 rounds and 3 teams there are 6 cells and at most 2 per team,
        // which leaves 2 each.
        if (++held[static_cast<std::size_t>(team)] > rounds)
            refuse(line, "Team " + std::to_string(team) + " Holds More Than " +
                             std::to_string(rounds) + " Picks");
        cell = team;
    }
    if (!header) refuse(0, "The File Is Empty; Its First Row Must Be round,pick,team");
    // Looks in table order, so the message names the earliest pick that is missing.
    for (int r = 1; r <= rounds; ++r)
        for (int p = 1; p <= teamCount; ++p)
            if (table[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(p - 1)] == 0)
                refuse(0,
                       "No Row Gives Round " + std::to_string(r) + ", Pick " + std::to_string(p));
    return table;
}

std::vector<std::vector<int>> readPickTableCsv(const std::string& path, int teamCount, int rounds) {
    return parsePickTableCsv(readWholeFile(path), path, teamCount, rounds);
}

// Adds 1 to both indexes, as the reader subtracts it. The reader drops the "\r" of each line end,
// so a complete, valid table reads back unchanged.
std::string pickTableCsv(const std::vector<std::vector<int>>& table) {
    std::string text = "round,pick,team\r\n";
    for (std::size_t r = 0; r < table.size(); ++r)
        for (std::size_t p = 0; p < table[r].size(); ++p)
            text += std::to_string(r + 1) + "," + std::to_string(p + 1) + "," +
                    std::to_string(table[r][p]) + "\r\n";
    return text;
}

}  // namespace zandrel
