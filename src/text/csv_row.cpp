#include "text/csv_row.h"

#include <algorithm>

#include "text/cp437.h"

namespace zandrel {

void appendCp437CsvField(std::string& out, std::string_view bytes) {
    if (std::none_of(bytes.begin(), bytes.end(), [](char c) { return c == ',' || c == '"'; })) {
        appendCp437AsUtf8(out, bytes);
        return;
    }
    // A quote is its own glyph: each is written twice.
    out += '"';
    for (std::size_t quote; (quote = bytes.find('"')) != std::string_view::npos;) {
        appendCp437AsUtf8(out, bytes.substr(0, quote + 1));
        out += '"';
        bytes.remove_prefix(quote + 1);
    }
    appendCp437AsUtf8(out, bytes);
    out += '"';
}

void appendCsvRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        const std::string& field = fields[i];
        if (std::none_of(field.begin(), field.end(),
                         [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; })) {
            out += field;
            continue;
        }
        out += '"';
        for (const char c : field) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    out += "\r\n";
}

}  // namespace zandrel
