#include "text/csv_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/cp437.h"

namespace zandrel {

namespace {

// RFC 4180 quoting of one field, the way a reader of the table expects it.
std::string quotedIfNeeded(const std::string& text) {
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
    const unsigned char bytes[] = {',', '"',  '\r', '\n', 0x00, 0x01, 0x1F, ' ',
                                   '~', 0x7F, 0x80, 0xAC, 0xFF, 'A',  '0'};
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
}

TEST(CsvRow, QuotesUtf8FieldsWithSeparatorsQuotesOrLineEnds) {
    std::string out = "x";
    appendCsvRow(out, {"plain", "a,b", "say \"hi\"", "two\r\nlines", "lf\n", "", "\u00FC"});
    EXPECT_EQ(out, "xplain,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",\"lf\n\",,\u00FC\r\n");
}

}  // namespace

}  // namespace zandrel
