#pragma once
// One row of an RFC 4180 table: fields joined by commas, a field quoted when
// it holds a comma, a quote or a line end (its quotes doubled), CR LF after.
// A text that begins with =, +, -, @, a tab or a CR, which a spreadsheet
// would take for a formula, gets a leading apostrophe (a spreadsheet shows
// it as the text); a number ("-3", "12.5") is written as it is.
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

void appendCsvRow(std::string& out, const std::vector<std::string>& fields);

// One field of code page 437 bytes, as UTF-8 with the screen's glyphs: the
// text a row of cp437ToUtf8(bytes) has. Only a comma or a quote needs the
// quotes then, since a CR or LF byte becomes a glyph. Appended to out.
void appendCp437CsvField(std::string& out, std::string_view bytes);

}  // namespace zandrel
