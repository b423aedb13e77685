#include "text/csv_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/cp437.h"

namespace zandrel {

namespace {

// RFC 4180 quoting of one field, the way a reader of the table expects it,
// with an apostrophe before a text a spreadsheet would take for a formula.
std::string quotedIfNeeded(std::string text) {
    if (!text.empty() && std::string("=+-@\t\r").find(text[0]) != std::string::npos)
        text.insert(0, 1, '\'');
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string cp437Field(const std::string& bytes) {
    std::string out;
    appendCp437CsvField(out, bytes);
    return out;
}

// Every byte that asks for quotes or a glyph, or for neither, alone in a
// plain text of every length up to two words and a half, at every place.
TEST(Cp437CsvField, IsTheGlyphsQuotedWhereTheyNeedIt) {
    const unsigned char bytes[] = {',',  '"',  '\r', '\n', '\t', 0x00, 0x01, 0x1F, ' ', '~',
                                   0x7F, 0x80, 0xAC, 0xFF, 'A',  '0',  '=',  '+',  '-', '@'};
    for (unsigned char b : bytes) {
        for (std::size_t length = 1; length <= 20; ++length) {
            for (std::size_t at = 0; at < length; ++at) {
                std::string text(length, 'x');
                text[at] = static_cast<char>(b);
                ASSERT_EQ(cp437Field(text), quotedIfNeeded(cp437ToUtf8(text)))
                    << "byte " << int(b) << " at " << at << " of " << length;
            }
        }
    }
    EXPECT_EQ(cp437Field(""), "");
    EXPECT_EQ(cp437Field("\"\""), "\"\"\"\"\"\"");
    EXPECT_EQ(cp437Field("a,\x81\"b"), "\"a,\u00FC\"\"b\"");
    EXPECT_EQ(cp437Field("\r\n"), "\u266A\u25D9");
    // Formulas stay text; a tab or a CR byte is a glyph, which no
    // spreadsheet takes for one.
    EXPECT_EQ(cp437Field("=1+1"), "'=1+1");
    EXPECT_EQ(cp437Field("@SUM(A1,A2)"), "\"'@SUM(A1,A2)\"");
    EXPECT_EQ(cp437Field("-Smith"), "'-Smith");
    EXPECT_EQ(cp437Field("\tx"), "\u25CBx");
}

TEST(CsvRow, QuotesUtf8FieldsWithSeparatorsQuotesOrLineEnds) {
    std::string out = "x";
    appendCsvRow(out, {"plain", "a,b", "say \"hi\"", "two\r\nlines", "lf\n", "", "\u00FC"});
    EXPECT_EQ(out, "xplain,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",\"lf\n\",,\u00FC\r\n");
}

// A text a spreadsheet would take for a formula gets a leading apostrophe;
// a number stays a number.
TEST(CsvRow, KeepsFormulasTextAndNumbersNumbers) {
    const std::pair<std::string, std::string> cases[] = {
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+1+2", "'+1+2"},
        {"-2+3", "'-2+3"},
        {"@A1", "'@A1"},
        {"\tlead", "'\tlead"},
        {"\rlead", "\"'\rlead\""},
        {"-", "'-"},
        {"a=b", "a=b"},
        {"-3", "-3"},
        {"+7", "+7"},
        {"-12.5", "-12.5"},
        {"-1e+20", "-1e+20"},
        {"981.377", "981.377"},
        {"-.5", "-.5"},
        {"-.", "'-."},
        {"-1e", "'-1e"},
    };
    for (const auto& [field, written] : cases) {
        std::string out;
        appendCsvRow(out, {field});
        EXPECT_EQ(out, written + "\r\n") << field;
    }
}

// A cell written as a text is text whatever it looks like; a number cell is
// its digits.
TEST(CsvRow, WritesTextCellsAsTextAndNumberCellsAsNumbers) {
    const std::pair<std::string, std::string> texts[] = {
        {"+1", "'+1"},   {"-1", "'-1"}, {"-0", "'-0"},      {"=x", "'=x"},         {"@x", "'@x"},
        {"\tx", "'\tx"}, {"12", "12"},  {"a,b", "\"a,b\""}, {"-a,b", "\"'-a,b\""}, {"", ""},
    };
    for (const auto& [field, written] : texts) {
        std::string out;
        CsvRow(out).text(field).end();
        EXPECT_EQ(out, written + "\r\n") << field;
        out.clear();
        CsvRow(out).cp437Text(field).end();
        EXPECT_EQ(out, (field[0] == '\t' ? "\u25CBx" : written) + "\r\n") << field;
    }
    std::string out;
    CsvRow(out).number(-3).number(std::string_view("12.5")).number(0.25f).text("-3").end();
    EXPECT_EQ(out, "-3,12.5,0.25,'-3\r\n");
}

}  // namespace

}  // namespace zandrel
