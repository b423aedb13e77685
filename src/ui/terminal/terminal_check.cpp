#include "ui/terminal/terminal_check.h"

// term.h defines the capabilities as macros ("lines", "columns" ...): it is
// included here only, after everything else.
#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace zandrel {

std::string cursorlessTerminalRefusal() {
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') return "";
    int status = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return "";
    const char* cup = tigetstr(const_cast<char*>("cup"));
    const bool places = cup != nullptr && cup != reinterpret_cast<const char*>(-1) && *cup != '\0';
    del_curterm(cur_term);
    cur_term = nullptr;
    if (places) return "";
    // The name as typed, no control byte of it sent back to the terminal.
    std::string name;
    for (const char* c = term; *c != '\0' && name.size() < 40; ++c)
        name += (*c >= ' ' && *c < 127) ? *c : '?';
    return "this terminal (TERM=" + name +
           ") cannot place the cursor, which the windowed program needs; run it in a "
           "full-screen terminal, or draft line by line with zandrel play (zandrel play --help)";
}

}  // namespace zandrel
