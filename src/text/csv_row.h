#pragma once
// One row of an RFC 4180 table: fields joined by commas, a field quoted when
// it holds a comma, a quote or a line end (its quotes doubled), CR LF after.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

void appendCsvRow(std::string& out, const std::vector<std::string>& fields);

// The most room writeCp437CsvField takes for n bytes: each byte's glyph (or
// a doubled quote) in up to three bytes, and the quotes around.
constexpr std::size_t cp437CsvFieldRoom(std::size_t n) { return 3 * n + 2; }
// One field of code page 437 bytes, as UTF-8 with the screen's glyphs: the
// text a row of cp437ToUtf8(bytes) has. Only a comma or a quote needs the
// quotes then, since a CR or LF byte becomes a glyph. Written at `at`, which
// must have that room; returns the end of what was written.
char* writeCp437CsvField(char* at, std::string_view bytes);

}  // namespace zandrel
