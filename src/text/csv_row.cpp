#include "text/csv_row.h"

#include "text/cp437.h"

namespace zandrel {

void appendCp437CsvField(std::string& out, std::string_view bytes) {
    if (bytes.find_first_of(",\"") == std::string_view::npos) {
        appendCp437AsUtf8(out, bytes);
        return;
    }
    // A quote is its own glyph: doubled before it is written.
    out += '"';
    for (const char c : bytes) {
        if (c == '"') out += '"';
        appendCp437AsUtf8(out, std::string_view(&c, 1));
    }
    out += '"';
}

void appendCsvRow(std::string& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        const std::string& field = fields[i];
        if (field.find_first_of(",\"\r\n") == std::string::npos) {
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
