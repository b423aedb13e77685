#pragma once
// One row of an RFC 4180 table: fields joined by commas, a field quoted when
// it holds a comma, a quote or a line end (its quotes doubled), CR LF after.
#include <string>
#include <vector>

void appendCsvRow(std::string& out, const std::vector<std::string>& fields);
