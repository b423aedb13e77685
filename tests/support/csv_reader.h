#pragma once
// A strict reader of RFC 4180 text, for tests of the tables the program
// writes: every row must end in CR LF, quotes only around whole fields.
#include <string>
#include <vector>

namespace zandrel {

using CsvRows = std::vector<std::vector<std::string>>;

// Throws std::runtime_error, naming the offset, on text that is not RFC 4180.
CsvRows readCsv(const std::string& text);

}  // namespace zandrel
