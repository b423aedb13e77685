#pragma once
// The one writer of every CSV table the program makes (PICKS.CSV, a draft's
// --csv, a mock's --csv): RFC 4180 rows, fields joined by commas, a field
// quoted when it holds a comma, a quote or a line end (its quotes doubled),
// CR LF after each row. Every cell is written as what it is:
//  - a number (a count, a rating, a score) as its digits;
//  - a text (a name, a label, a reason) so that a spreadsheet shows it as
//    the text: one that begins with =, +, -, @, a tab or a CR, which a
//    spreadsheet would take for a formula or a number ("+1", "-0", "=x"),
//    gets a leading apostrophe, which the spreadsheet does not show.
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// One row, cell by cell, appended to a string; end() closes it.
class CsvRow {
  public:
    explicit CsvRow(std::string& out) : out_(out) {}
    // A number as the program writes it ("12", "-3", "12.5"): never quoted.
    CsvRow& number(std::string_view digits);
    CsvRow& number(int value);
    // The shortest text that reads back as the same float.
    CsvRow& number(float value);
    // A text in UTF-8.
    CsvRow& text(std::string_view utf8);
    // A text of code page 437 bytes, as UTF-8 with the screen's glyphs: the
    // text a row of cp437ToUtf8(bytes) has. Only a comma or a quote needs the
    // quotes then, since a CR, LF or tab byte becomes a glyph, which no
    // spreadsheet takes for a formula.
    CsvRow& cp437Text(std::string_view bytes);
    // The row's CR LF.
    void end();

  private:
    void separate();

    std::string& out_;
    bool first_ = true;
};

// A header or any row of UTF-8 fields whose kind is told by its look: a
// field that reads as a decimal number ("-3", "12.5", "1e+20") is a number,
// anything else a text.
void appendCsvRow(std::string& out, const std::vector<std::string>& fields);

// One cp437Text cell appended to out, with no separator.
void appendCp437CsvField(std::string& out, std::string_view bytes);

}  // namespace zandrel
