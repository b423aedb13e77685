/*
 * Reorders the colour bits first, then expresses brightness as the colour count allows.
 */
#include "ui/terminal/terminal_colors.h"

namespace zandrel {

int cursesBaseColor(Color dosColor) {
    // Swap bit 0 (blue in DOS, red in curses) with bit 2.
    const int c = colorNumber(baseColor(dosColor));
    // Bit 1 (green) stays put: 1 becomes 4, 6 becomes 3.
    return (c & 2) | ((c & 1) << 2) | ((c & 4) >> 2);
}

TerminalColor mapDosColors(Color dosFore, Color dosBack, int colors) {
    TerminalColor out;
    const bool brightFore = isBright(dosFore);
    const bool brightBack = isBright(dosBack);
    out.fore = cursesBaseColor(dosFore);
    out.back = cursesBaseColor(dosBack);
    if (colors >= 16) {
        // Base 0..7 plus 8 gives 8..15, so bold stays false.
        if (brightFore) out.fore += 8;
        if (brightBack) out.back += 8;
    } else {
        out.bold = brightFore;
    }
    return out;
}

}  // namespace zandrel
