// The glyphs of a locale that is not UTF-8: which set is used, and what each
// piece of the window system becomes in it.
#include "ui/terminal/terminal_glyphs.h"

#include <gtest/gtest.h>

#include "ui/base/canvas.h"

namespace zandrel {

namespace {

// UTF-8 wins whatever the second flag says; line drawing counts only without it. The four rows are
// every combination of the two flags.
TEST(TerminalGlyphs, UnicodeUnderUtf8ElseTheLineDrawingSetElseAscii) {
    const struct {
        bool utf8;
        bool lines;
        GlyphSet expected;
    } cases[] = {
        {true, true, GlyphSet::Unicode},
        {true, false, GlyphSet::Unicode},
        {false, true, GlyphSet::LineDrawing},
        {false, false, GlyphSet::Ascii},
    };
    // The two flags are printed side by side on a failure, so "01" means no UTF-8 but line drawing
    // available.
    for (const auto& c : cases)
        EXPECT_EQ(chooseGlyphSet(c.utf8, c.lines), c.expected) << c.utf8 << c.lines;
}

// Single and double lines share their answers, as the line-drawing set has one weight only: HLine
// and HLine2 both give 'q', or '-' in ASCII.
TEST(TerminalGlyphs, EveryPieceOfTheWindowSystemHasALineDrawingLetterAndAnAsciiStandIn) {
    const struct {
        std::uint8_t glyph;
        char letter;
        char ascii;
    } cases[] = {
        {Glyph::HLine, 'q', '-'},
        {Glyph::VLine, 'x', '|'},
        {Glyph::TopLeft, 'l', '+'},
        {Glyph::TopRight, 'k', '+'},
        {Glyph::BottomLeft, 'm', '+'},
        {Glyph::BottomRight, 'j', '+'},
        {Glyph::HLine2, 'q', '-'},
        {Glyph::VLine2, 'x', '|'},
        {Glyph::TopLeft2, 'l', '+'},
        {Glyph::TopRight2, 'k', '+'},
        {Glyph::BottomLeft2, 'm', '+'},
        {Glyph::BottomRight2, 'j', '+'},
        {Glyph::ArrowLeft, ',', '<'},
        {Glyph::ArrowRight, '+', '>'},
        {Glyph::ArrowUp, '-', '^'},
        {Glyph::ArrowDown, '.', 'v'},
        {Glyph::Track, 'a', ':'},
        {Glyph::Thumb, '0', '#'},
        {0xC3, 't', '+'},
        {0xB4, 'u', '+'},
        {0xC2, 'w', '+'},
        {0xC1, 'v', '+'},
        {0xC5, 'n', '+'},
        {0xCE, 'n', '+'},
    };
    for (const auto& c : cases) {
        // Cast to int because a std::uint8_t would be printed as a raw character, not as its
        // number.
        SCOPED_TRACE(static_cast<int>(c.glyph));
        EXPECT_EQ(lineDrawingLetter(c.glyph), c.letter);
        EXPECT_EQ(asciiStandIn(c.glyph), c.ascii);
    }
}

TEST(TerminalGlyphs, TextIsItselfAndOtherGlyphsHaveNoLineDrawingLetter) {
    // Space to '~', the printable ASCII range; 0x7F is left out.
    for (int ch = 0x20; ch < 0x7F; ++ch) EXPECT_EQ(asciiStandIn(static_cast<std::uint8_t>(ch)), ch);
    for (std::uint8_t glyph : {0x01, 0x82, 0xE1, 0xFE}) {
        EXPECT_EQ(lineDrawingLetter(glyph), 0) << static_cast<int>(glyph);
        EXPECT_EQ(asciiStandIn(glyph), '?') << static_cast<int>(glyph);
    }
}

}  // namespace

}  // namespace zandrel
