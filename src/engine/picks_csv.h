#pragma once
// "PICKS.CSV": every pick of the draft as a table, written beside PICKS.TXT
// and in the same commit. RFC 4180 (fields quoted when they hold a comma, a
// quote or a line end; CR LF after every row), UTF-8 with the screen's
// glyphs for the code page 437 names, one header row, one row per pick in
// draft order.
#include <string>
#include <vector>

#include "engine/draft_observer.h"

// The header row's column names, in order.
const std::vector<std::string>& picksCsvColumns();

// One pick's fields in column order, as text (names in UTF-8, unquoted).
std::vector<std::string> picksCsvFields(const DraftPick& pick);

// The whole file.
std::string picksCsv(const std::vector<DraftPick>& picks);

// directory + "/PICKS.CSV" (the current directory when directory is empty).
std::string picksCsvPath(const std::string& directory);
