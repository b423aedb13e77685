#include "ui/terminal/terminal_glyphs.h"

namespace zandrel {

GlyphSet chooseGlyphSet(bool utf8Locale, bool terminalDrawsLines) {
    if (utf8Locale) return GlyphSet::Unicode;
    return terminalDrawsLines ? GlyphSet::LineDrawing : GlyphSet::Ascii;
}

namespace {

// The shape of each box-drawing glyph, 0xB3 to 0xDA, as the line-drawing
// letter of the single-line piece of that shape: double lines and mixed
// joints have no pieces of their own in the set.
constexpr char kBoxLetters[] = {
    'x', 'u', 'u', 'u', 'k', 'k', 'u', 'x', 'k', 'j', 'j', 'j', 'k',  // B3..BF
    'm', 'v', 'w', 't', 'q', 'n', 't', 't', 'm', 'l', 'v', 'w', 't', 'q',
    'n', 'v', 'v', 'w', 'w', 'm', 'm', 'l', 'l', 'n', 'n', 'j', 'l',  // C0..DA
};
static_assert(sizeof kBoxLetters == 0xDA - 0xB3 + 1);

}  // namespace

char lineDrawingLetter(std::uint8_t glyph) {
    if (glyph >= 0xB3 && glyph <= 0xDA) return kBoxLetters[glyph - 0xB3];
    switch (glyph) {
        case 0xB0:
        case 0xB1:
        case 0xB2:
            return 'a';  // a shade: the checker board
        case 0xDB:
        case 0xDC:
        case 0xDD:
        case 0xDE:
        case 0xDF:
            return '0';  // a block
        case 0x10:
        case 0x1A:
            return '+';  // right arrow
        case 0x11:
        case 0x1B:
            return ',';  // left arrow
        case 0x1E:
        case 0x18:
            return '-';  // up arrow
        case 0x1F:
        case 0x19:
            return '.';  // down arrow
        default:
            return 0;
    }
}

char asciiStandIn(std::uint8_t glyph) {
    if (glyph >= 0x20 && glyph < 0x7F) return static_cast<char>(glyph);
    switch (lineDrawingLetter(glyph)) {
        case 'x':
            return '|';
        case 'q':
            return '-';
        case 'a':
            return ':';
        case '0':
            return '#';
        case '+':
            return '>';
        case ',':
            return '<';
        case '-':
            return '^';
        case '.':
            return 'v';
        case 0:
            return '?';
        default:
            return '+';  // corners and joints
    }
}

}  // namespace zandrel
