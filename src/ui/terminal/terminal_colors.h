#pragma once
#include "ui/base/color.h"

namespace zandrel {
// How a cell's DOS colours appear on a curses terminal. Kept free of curses so
// the mapping can be checked without a terminal.

// A colour pair as the terminal gets it: curses colour numbers and whether the
// foreground needs the bold attribute to look bright.
struct TerminalColor {
    int fore = 7;
    int back = 0;
    bool bold = false;
    bool operator==(const TerminalColor&) const = default;
};

// The curses colour number of a DOS colour's base colour. DOS counts blue, green, red
// in that bit order; curses (like ANSI) counts red, green, blue, so blue and
// red, and cyan and brown, change places.
int cursesBaseColor(Color dosColor);

// Maps DOS colours for a terminal with `colors` colours. With 16 or more,
// the bright DOS colours are the terminal's bright colours 8..15; with fewer, a
// bright foreground is its base colour in bold and a bright background just
// its base colour.
TerminalColor mapDosColors(Color dosFore, Color dosBack, int colors);

}  // namespace zandrel
