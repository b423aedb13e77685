#pragma once
// Turns what the terminal reports into our key events. ncurses hands over
// either a character or a key it recognised from an escape sequence; the
// latter arrive here by ncurses' own name for them (keyname(): "KEY_DOWN",
// "KEY_F(10)", or a terminfo extension such as "kDN3" for Alt+Down), which
// keeps this translation free of curses and testable without a terminal.
#include <cstdint>
#include <optional>
#include <string_view>

#include "ui/base/event.h"

namespace zandrel {

// A character read from the terminal (already decoded from UTF-8). Letters
// outside ASCII come back as their code page 437 byte where it has one;
// characters with no key of ours give nullopt.
std::optional<Event> keyFromCharacter(char32_t ch);
// The letter (lower case) of a character sent with its eighth bit set for
// Meta, "\xEC" for Alt+L; 0 for any other character.
int metaLetterOf(char32_t ch);

// A key ncurses recognised, by its name. Unknown names give nullopt.
std::optional<Event> keyFromCursesName(std::string_view name);

// The key that followed an Esc within the escape delay: the same key with
// Alt, a capital letter turned into its small letter.
Event withAlt(Event key);

// The code page 437 byte (128..255) showing this character, if any.
std::optional<std::uint8_t> unicodeToCp437(char32_t ch);

}  // namespace zandrel
