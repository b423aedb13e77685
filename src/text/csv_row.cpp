#include "text/csv_row.h"

#include <algorithm>

#include "text/cp437.h"
#include "text/number_format.h"

namespace zandrel {

namespace {

// A spreadsheet takes a cell that begins so for a formula, or for a signed
// number, or trims it; a leading apostrophe makes it text, and is not shown.
bool startsLikeAFormula(std::string_view text) {
    return !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' ||
                             text[0] == '\t' || text[0] == '\r');
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number as the program writes one ("-3", "12.5", "1e+20"): a
// spreadsheet reads it as that number.
bool isNumber(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    const std::size_t digitsFrom = at;
    while (at < text.size() && isDigit(text[at])) ++at;
    if (at < text.size() && text[at] == '.') ++at;
    while (at < text.size() && isDigit(text[at])) ++at;
    if (at == digitsFrom || (at == digitsFrom + 1 && text[digitsFrom] == '.')) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        const std::size_t exponentFrom = at;
        while (at < text.size() && isDigit(text[at])) ++at;
        if (at == exponentFrom) return false;
    }
    return at == text.size();
}

void appendUtf8Text(std::string& out, std::string_view field) {
    const bool guarded = startsLikeAFormula(field);
    if (std::none_of(field.begin(), field.end(),
                     [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; })) {
        if (guarded) out += '\'';
        out += field;
        return;
    }
    out += '"';
    if (guarded) out += '\'';
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

void appendCp437CsvField(std::string& out, std::string_view bytes) {
    // A tab or a CR byte is a glyph here, which no spreadsheet reads so.
    const bool guarded = startsLikeAFormula(bytes) && bytes[0] != '\t' && bytes[0] != '\r';
    if (std::none_of(bytes.begin(), bytes.end(), [](char c) { return c == ',' || c == '"'; })) {
        if (guarded) out += '\'';
        appendCp437AsUtf8(out, bytes);
        return;
    }
    // A quote is its own glyph: each is written twice.
    out += '"';
    if (guarded) out += '\'';
    for (std::size_t quote; (quote = bytes.find('"')) != std::string_view::npos;) {
        appendCp437AsUtf8(out, bytes.substr(0, quote + 1));
        out += '"';
        bytes.remove_prefix(quote + 1);
    }
    appendCp437AsUtf8(out, bytes);
    out += '"';
}

void CsvRow::separate() {
    if (!first_) out_ += ',';
    first_ = false;
}

CsvRow& CsvRow::number(std::string_view digits) {
    separate();
    out_ += digits;
    return *this;
}

CsvRow& CsvRow::number(int value) {
    separate();
    appendWholeNumber(out_, value);
    return *this;
}

CsvRow& CsvRow::number(float value) {
    separate();
    appendShortestText(out_, value);
    return *this;
}

CsvRow& CsvRow::text(std::string_view utf8) {
    separate();
    appendUtf8Text(out_, utf8);
    return *this;
}

CsvRow& CsvRow::cp437Text(std::string_view bytes) {
    separate();
    appendCp437CsvField(out_, bytes);
    return *this;
}

void CsvRow::end() {
    out_ += "\r\n";
    first_ = true;
}

void appendCsvRow(std::string& out, const std::vector<std::string>& fields) {
    CsvRow row(out);
    for (const std::string& field : fields) {
        if (isNumber(field))
            row.number(field);
        else
            row.text(field);
    }
    row.end();
}

}  // namespace zandrel
