#pragma once
// A whole pick table from a CSV file (zandrel draft --table FILE): a header
// row "round,pick,team", then one row per pick, the pick counted from 1
// within its round, in any order. Each round lists N picks and each team
// holds every round's worth of picks in all.
#include <string>
#include <vector>

namespace zandrel {

// The table, rounds by pick. Throws DraftRefused (PickTableInvalid) naming
// the first bad row (or the first pick no row gives), FileError when the
// file cannot be read.
std::vector<std::vector<int>> readPickTableCsv(const std::string& path, int teamCount, int rounds);

// The same from the file's text; `name` is how messages call the file.
std::vector<std::vector<int>> parsePickTableCsv(const std::string& text, const std::string& name,
                                                int teamCount, int rounds);

// The table as such a file: the header and one row per pick in table order.
std::string pickTableCsv(const std::vector<std::vector<int>>& table);

}  // namespace zandrel
