/*
 * Parses text in one forward pass: each turn of the outer loop reads one field, then a comma keeps
 * the row open or CR LF closes it.
 */
#include "support/csv_reader.h"

#include <stdexcept>

namespace zandrel {

namespace {

[[noreturn]] void malformed(std::size_t at, const char* why) {
    throw std::runtime_error("not RFC 4180 at byte " + std::to_string(at) + ": " + why);
}

}  // namespace

CsvRows readCsv(const std::string& text) {
    CsvRows rows;
    std::vector<std::string> row;
    std::size_t i = 0;
    while (i < text.size()) {
        std::string field;
        if (text[i] == '"') {
            ++i;
            while (true) {
                // The bounds check must come before the read of text[i]; malformed never returns,
                // so the index below is valid.
                if (i >= text.size()) malformed(i, "unterminated quote");
                if (text[i] == '"') {
                    // A doubled quote stands for one, so "a""b" gives a"b; a single quote closes
                    // the field.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '\r') {
                if (text[i] == '"' || text[i] == '\n') malformed(i, "quote or LF in a bare field");
                field += text[i++];
            }
        }
        // Empty fields count: a line holding only CR LF becomes a row with one empty field.
        row.push_back(std::move(field));
        if (i < text.size() && text[i] == ',') {
            ++i;
            continue;
        }
        if (text.compare(i, 2, "\r\n") != 0) malformed(i, "a row must end in CR LF");
        i += 2;
        rows.push_back(std::move(row));
        // A moved-from vector has an unspecified value, so it is cleared before reuse.
        row.clear();
    }
    return rows;
}

}  // namespace zandrel
