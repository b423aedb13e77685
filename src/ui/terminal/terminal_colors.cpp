#include "ui/terminal/terminal_colors.h"

namespace zandrel {

int cursesBaseColor(int dosColor) {
    // Swap bit 0 (blue in DOS, red in curses) with bit 2.
    int c = dosColor & 7;
    return (c & 2) | ((c & 1) << 2) | ((c & 4) >> 2);
}

TerminalColor mapDosColors(int dosFore, int dosBack, int colors) {
    TerminalColor out;
    bool brightFore = (dosFore & 8) != 0;
    bool brightBack = (dosBack & 8) != 0;
    out.fore = cursesBaseColor(dosFore);
    out.back = cursesBaseColor(dosBack);
    if (colors >= 16) {
        if (brightFore) out.fore += 8;
        if (brightBack) out.back += 8;
    } else {
        out.bold = brightFore;
    }
    return out;
}

}  // namespace zandrel
