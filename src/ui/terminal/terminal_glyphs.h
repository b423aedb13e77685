#pragma once
// How the screen's code page 437 glyphs reach a terminal whose locale cannot
// show them. Under a locale that is not UTF-8 (LANG=C) the box pieces,
// arrows, shades and blocks have no character of the locale: they go out
// through the terminal's line-drawing set, or, on a terminal without one,
// as plain ASCII. Kept free of curses, so the tables are tested without a
// terminal.
#include <cstdint>

namespace zandrel {

enum class GlyphSet {
    Unicode,      // every glyph as its Unicode character
    LineDrawing,  // the terminal's line-drawing characters, ASCII stand-ins for the rest
    Ascii,        // ASCII stand-ins only
};

// Chosen once at the start: Unicode under a UTF-8 locale, else the
// line-drawing set when the terminal has one, else ASCII.
GlyphSet chooseGlyphSet(bool utf8Locale, bool terminalDrawsLines);

// The letter that names the glyph's character in the terminal's
// line-drawing set (terminfo's acsc: 'q' a horizontal line, 'l' an upper
// left corner, '0' a block ...); 0 for a glyph that set has no shape for.
char lineDrawingLetter(std::uint8_t glyph);

// A plain ASCII character for the glyph: box pieces as + - |, arrows as
// < > ^ v, blocks as #, shades as :, printable ASCII as itself, and "?"
// for anything else.
char asciiStandIn(std::uint8_t glyph);

}  // namespace zandrel
