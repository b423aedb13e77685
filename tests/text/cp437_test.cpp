#include "text/cp437.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace zandrel {

namespace {

// U+001F and U+0085 count as controls; U+00A0, the glyph of byte 0xFF, does not.
bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

TEST(Cp437, EveryByteShowsAPrintableGlyph) {
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = cp437ToUnicode(static_cast<std::uint8_t>(b));
        EXPECT_FALSE(isControl(cp)) << "byte " << b;
        // Surrogates are no characters and have no valid UTF-8 form.
        EXPECT_FALSE(cp >= 0xD800 && cp <= 0xDFFF) << "byte " << b;
    }
}

TEST(Cp437, BytesFrom32UpShowDistinctGlyphs) {
    std::map<char32_t, int> byGlyph;
    // Starts at 32 because byte 0 shows a blank as well and would clash with the space.
    for (int b = 32; b < 256; ++b) {
        // When the glyph is already there, emplace keeps the old entry, so it->second names the
        // earlier byte.
        const auto [it, fresh] = byGlyph.emplace(cp437ToUnicode(static_cast<std::uint8_t>(b)), b);
        EXPECT_TRUE(fresh) << "bytes " << it->second << " and " << b;
    }
}

TEST(Cp437, KnownGlyphsAsUtf8) {
    struct Case {
        unsigned char byte;
        std::string utf8;
    };
    const Case cases[] = {
        {0x00, " "},      {0x01, "\u263A"}, {0x03, "\u2665"}, {0x07, "\u2022"}, {0x0A, "\u25D9"},
        {0x0D, "\u266A"}, {0x1B, "\u2190"}, {'A', "A"},       {0x7F, "\u2302"}, {0x81, "\u00FC"},
        {0xB3, "\u2502"}, {0xC4, "\u2500"}, {0xDB, "\u2588"}, {0xE1, "\u00DF"}, {0xFF, "\u00A0"},
    };
    std::string bytes, expected;
    for (const Case& c : cases) {
        EXPECT_EQ(cp437ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8)
            << "byte " << int(c.byte);
        bytes += static_cast<char>(c.byte);
        expected += c.utf8;
    }
    EXPECT_EQ(cp437ToUtf8(bytes), expected);
}

// Writes one, two or three bytes, so it holds only for code points below U+10000. U+00FC gives
// 0xC3 0xBC: 0xFC >> 6 is 3, and 0xFC & 0x3F is 0x3C.
std::string utf8Of(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// All 256 bytes, alone and in one string, as the UTF-8 of their glyphs.
TEST(Cp437, EveryByteAsTheUtf8OfItsGlyph) {
    std::string all, expected;
    for (int b = 0; b < 256; ++b) {
        const std::string glyph = utf8Of(cp437ToUnicode(static_cast<std::uint8_t>(b)));
        // Built with a length, since byte 0 would end a C string.
        EXPECT_EQ(cp437ToUtf8(std::string(1, static_cast<char>(b))), glyph) << "byte " << b;
        all += static_cast<char>(b);
        expected += glyph;
    }
    EXPECT_EQ(cp437ToUtf8(all), expected);
    EXPECT_EQ(cp437ToUtf8(""), "");
}

// A peer's UTF-8 back to the screen's bytes: every printable byte and every
// glyph of the upper half comes back as itself; the control pictures of
// bytes 1..31 and 127 do not (a peer's text is never made into those bytes),
// nor anything the code page cannot show.
TEST(Cp437, Utf8ComesBackAsTheBytesOfItsGlyphs) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const bool kept = (b >= 0x20 && b < 0x7F) || b >= 0x80;
        // Byte 0 shows as a blank.
        const std::string back = b == 0 ? " " : kept ? byte : "?";
        EXPECT_EQ(utf8ToCp437(cp437ToUtf8(byte)), back) << "byte " << b;
    }
    EXPECT_EQ(utf8ToCp437("\x1b[31m\xe2\x82\xac\xf0\x9f\x98\x80\xc3"), "?[31m???");
    EXPECT_EQ(utf8ToCp437(""), "");
}

}  // namespace

}  // namespace zandrel
