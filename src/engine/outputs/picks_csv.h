#pragma once
// "PICKS.CSV": every pick of the draft as a table, written beside PICKS.TXT
// and in the same commit. RFC 4180 (fields quoted when they hold a comma, a
// quote or a line end; CR LF after every row), UTF-8 with the screen's
// glyphs for the code page 437 names, one header row, one row per pick in
// draft order.
#include <string>
#include <string_view>
#include <vector>

#include "engine/draft/draft_observer.h"

namespace zandrel {

// The header row's column names, in order.
const std::vector<std::string>& picksCsvColumns();

// Hands one pick's fields to visit in column order, each as what it is: an
// int for a number, a float for the score, a std::string_view of code page
// 437 bytes for a text from the files or the draft (a name as shown, the
// position, the reason), a const char* for a word of the program's own that
// is plain ASCII (the owner).
template <class Visit>
void forEachPicksCsvField(const DraftPick& pick, Visit&& visit) {
    visit(pick.round);
    visit(pick.number);
    visit(pick.team);
    visit(std::string_view(pick.teamName));
    visit(pick.humanOwned ? "human" : "computer");
    visit(pick.player);
    visit(shownFirstNameView(pick.record));
    visit(shownLastNameView(pick.record));
    visit(std::string_view(pick.shortLabel));
    visit(pick.years);
    for (int rating : pick.ratings) visit(rating);
    visit(pick.score);
    visit(pick.rank);
    visit(std::string_view(pick.reason));
}

// The room a row usually takes: numbers, short names, a reason of one or
// two clauses.
inline constexpr std::size_t kUsualPicksCsvRow = 256;

// The whole file.
std::string picksCsv(const std::vector<DraftPick>& picks);
// The file a row at a time, for a writer that sends it on as it grows: the
// header row, then each pick's row, appended to out. picksCsv is the header
// and every pick's row.
void appendPicksCsvHeader(std::string& out);
void appendPicksCsvRow(std::string& out, const DraftPick& pick);

// A PICKS.CSV read back: its rows after the header, each one field per
// column, text as written (UTF-8). Throws std::invalid_argument, saying why,
// for text that is not such a file: another header, a row of another
// length, a quote left open.
std::vector<std::vector<std::string>> readPicksCsv(const std::string& text);

// directory + "/PICKS.CSV" (the current directory when directory is empty).
std::string picksCsvPath(const std::string& directory);

}  // namespace zandrel
