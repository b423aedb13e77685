#pragma once
// Text from files and paths as the shell commands print it: UTF-8 with the
// glyphs the screen shows, one glyph per byte, so no control byte from a file
// or a file name ever reaches the terminal.
#include <ostream>
#include <string>

namespace zandrel {

// The bytes as one line on out: their glyphs, then a line break. Columns
// built by padding the bytes stay aligned, as every byte is one glyph.
void printLine(std::ostream& out, const std::string& bytes);

// A message of the program, its lines joined by "\r" as a message box takes
// them, as lines of glyphs joined by "\n".
std::string shownMessage(const std::string& message);

}  // namespace zandrel
