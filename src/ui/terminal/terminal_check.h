#pragma once
// Whether the windowed program can run on the terminal it was started on.
#include <string>

namespace zandrel {

// Why it cannot: TERM names a terminal that cannot place the cursor (such as
// "dumb"), on which a window could not be drawn. "" when it can, or when
// curses will say what is wrong itself (no TERM, an unknown one).
std::string cursorlessTerminalRefusal();

}  // namespace zandrel
