/*
 * Converts between code page 437 bytes and Unicode. Two tables and glyphOf give each byte its one
 * glyph; the way out encodes that glyph as UTF-8, and the way in decodes UTF-8 strictly and
 * searches the upper table for the glyph. The two ways are not mirror images: bytes below 0x20 and
 * 0x7F go out as pictures, but those pictures come back as "?".
 */
#include "text/cp437.h"

#include <algorithm>
#include <array>

namespace zandrel {

namespace {

// Indexed by the byte itself, so the order of the entries is the mapping.
constexpr std::array<char16_t, 32> kControlGlyphs = {
    u' ',      u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC',
};

// Entry i belongs to byte 0x80 + i: 0x82 is the third entry, U+00E9. utf8ToCp437 reads the same
// table backwards, so a change here alters both directions.
constexpr std::array<char16_t, 128> kHighGlyphs = {
    // 0x80
    u'\u00C7',
    u'\u00FC',
    u'\u00E9',
    u'\u00E2',
    u'\u00E4',
    u'\u00E0',
    u'\u00E5',
    u'\u00E7',
    u'\u00EA',
    u'\u00EB',
    u'\u00E8',
    u'\u00EF',
    u'\u00EE',
    u'\u00EC',
    u'\u00C4',
    u'\u00C5',
    // 0x90
    u'\u00C9',
    u'\u00E6',
    u'\u00C6',
    u'\u00F4',
    u'\u00F6',
    u'\u00F2',
    u'\u00FB',
    u'\u00F9',
    u'\u00FF',
    u'\u00D6',
    u'\u00DC',
    u'\u00A2',
    u'\u00A3',
    u'\u00A5',
    u'\u20A7',
    u'\u0192',
    // 0xA0
    u'\u00E1',
    u'\u00ED',
    u'\u00F3',
    u'\u00FA',
    u'\u00F1',
    u'\u00D1',
    u'\u00AA',
    u'\u00BA',
    u'\u00BF',
    u'\u2310',
    u'\u00AC',
    u'\u00BD',
    u'\u00BC',
    u'\u00A1',
    u'\u00AB',
    u'\u00BB',
    // 0xB0
    u'\u2591',
    u'\u2592',
    u'\u2593',
    u'\u2502',
    u'\u2524',
    u'\u2561',
    u'\u2562',
    u'\u2556',
    u'\u2555',
    u'\u2563',
    u'\u2551',
    u'\u2557',
    u'\u255D',
    u'\u255C',
    u'\u255B',
    u'\u2510',
    // 0xC0
    u'\u2514',
    u'\u2534',
    u'\u252C',
    u'\u251C',
    u'\u2500',
    u'\u253C',
    u'\u255E',
    u'\u255F',
    u'\u255A',
    u'\u2554',
    u'\u2569',
    u'\u2566',
    u'\u2560',
    u'\u2550',
    u'\u256C',
    u'\u2567',
    // 0xD0
    u'\u2568',
    u'\u2564',
    u'\u2565',
    u'\u2559',
    u'\u2558',
    u'\u2552',
    u'\u2553',
    u'\u256B',
    u'\u256A',
    u'\u2518',
    u'\u250C',
    u'\u2588',
    u'\u2584',
    u'\u258C',
    u'\u2590',
    u'\u2580',
    // 0xE0
    u'\u03B1',
    u'\u00DF',
    u'\u0393',
    u'\u03C0',
    u'\u03A3',
    u'\u03C3',
    u'\u00B5',
    u'\u03C4',
    u'\u03A6',
    u'\u0398',
    u'\u03A9',
    u'\u03B4',
    u'\u221E',
    u'\u03C6',
    u'\u03B5',
    u'\u2229',
    // 0xF0
    u'\u2261',
    u'\u00B1',
    u'\u2265',
    u'\u2264',
    u'\u2320',
    u'\u2321',
    u'\u00F7',
    u'\u2248',
    u'\u00B0',
    u'\u2219',
    u'\u00B7',
    u'\u221A',
    u'\u207F',
    u'\u00B2',
    u'\u25A0',
    u'\u00A0',
};

// 0x7F has to be tested before the ASCII range, which would otherwise return it as the control
// character DEL.
constexpr char32_t glyphOf(std::uint8_t byte) {
    if (byte < 0x20) return kControlGlyphs[byte];
    if (byte == 0x7F) return U'\u2302';
    if (byte < 0x80) return byte;
    return kHighGlyphs[byte - 0x80];
}

void appendUtf8(std::string& out, char32_t cp) {
    // Every glyph of the code page lies in the Basic Multilingual Plane.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Three bytes carry 4, 6 and 6 bits: U+2665 gives E2 99 A5.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

char32_t cp437ToUnicode(std::uint8_t byte) { return glyphOf(byte); }

void appendCp437AsUtf8(std::string& out, std::string_view bytes) {
    // Printable ASCII is its own glyph: appended a run at a time.
    const auto printable = [](char c) { return c >= 0x20 && c < 0x7F; };
    auto at = bytes.begin();
    while (at != bytes.end()) {
        // Where char is signed, bytes from 0x80 up are negative and fail the lower bound; where it
        // is unsigned they fail the upper one. Either way they end the run and go through glyphOf.
        const auto run = std::find_if_not(at, bytes.end(), printable);
        out.append(at, run);
        // Must come before run is read, since the end has no byte to read.
        if (run == bytes.end()) break;
        appendUtf8(out, glyphOf(static_cast<std::uint8_t>(*run)));
        at = run + 1;
    }
}

std::string cp437ToUtf8(std::string_view bytes) {
    std::string out;
    appendCp437AsUtf8(out, bytes);
    return out;
}

namespace {

// Where the UTF-8 character at `at` ends, its code point in `ch`: 0 when
// the byte begins no character (a stray, overlong or cut short sequence, a
// surrogate).
std::size_t utf8Length(std::string_view text, std::size_t at, char32_t& ch) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        ch = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t least = 0;
    // C0 and C1 are left out because they could only start overlong forms. The lead's low bits
    // start the code point, and least is the smallest value that needs this length.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        ch = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        ch = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        ch = lead & 0x07u;
        least = 0x10000;
    } else {
        return 0;
    }
    // Tested before the loop, which reads length bytes without looking at the end again.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0u) != 0x80u) return 0;
        // Each following byte adds six bits: E2 99 A5 goes from 0x2 to 0x99 to 0x2665.
        ch = (ch << 6) | (next & 0x3Fu);
    }
    // Catches what the lead byte alone cannot: E0 80 80 decodes to 0, below least; F4 90 80 80
    // passes 0x10FFFF; ED A0 80 is a surrogate.
    if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string utf8ToCp437(std::string_view utf8) {
    std::string shown;
    std::size_t at = 0;
    while (at < utf8.size()) {
        char32_t ch = 0;
        const std::size_t length = utf8Length(utf8, at, ch);
        // Moves on by one byte only, so reading picks up again at the next good character. A cut
        // off E2 99 gives two question marks.
        if (length == 0) {
            shown += '?';
            ++at;
            continue;
        }
        at += length;
        if (ch >= 0x20 && ch < 0x7F) {
            shown += static_cast<char>(ch);
            continue;
        }
        char byte = '?';
        // Searches the upper half alone, so no byte below 0x20 and no 0x7F is ever put out. The
        // counter is an int because a std::uint8_t could never reach 0x100 and the loop would not
        // end.
        for (int b = 0x80; b < 0x100; ++b)
            if (glyphOf(static_cast<std::uint8_t>(b)) == ch) {
                byte = static_cast<char>(b);
                break;
            }
        shown += byte;
    }
    return shown;
}

}  // namespace zandrel
