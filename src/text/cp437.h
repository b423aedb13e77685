#pragma once
// Code page 437, the character set of the program's text and of its screen.
// Bytes stay bytes everywhere else; only the terminal sees Unicode.
#include <cstdint>
#include <string>
#include <string_view>

namespace zandrel {

// The glyph the byte shows on screen. The control bytes 1..31 and 127 give
// their classic pictures (smileys, card suits, arrows, the house) rather than
// control characters, so nothing sent to the terminal ever controls it; byte 0
// shows as a blank.
char32_t cp437ToUnicode(std::uint8_t byte);

// The bytes as UTF-8, one glyph per byte.
std::string cp437ToUtf8(std::string_view bytes);
// The same appended to out.
void appendCp437AsUtf8(std::string& out, std::string_view bytes);

// UTF-8 text (a peer's) as the screen shows it: printable ASCII as itself,
// each other character as the byte of its glyph (128..255), "?" for one the
// code page has no glyph for (every control among them) and for each byte
// that begins no character.
std::string utf8ToCp437(std::string_view utf8);

}  // namespace zandrel
