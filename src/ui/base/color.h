#pragma once
// The 16 colours of a DOS text screen, numbered as in its attribute byte: the
// low three bits blue, green and red, the fourth the bright form. Windows and
// cells name them; only the terminal backend turns them into numbers.
#include <cstdint>

namespace zandrel {

enum class Color : std::uint8_t {
    Black,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Brown,
    LightGray,
    DarkGray,
    LightBlue,
    LightGreen,
    LightCyan,
    LightRed,
    LightMagenta,
    Yellow,
    White,
};

// The number of the colour in the attribute byte, 0..15.
constexpr int colorNumber(Color color) { return static_cast<int>(color); }
// The colour without its bright bit (DarkGray gives Black, Yellow Brown).
constexpr Color baseColor(Color color) { return static_cast<Color>(colorNumber(color) & 7); }
constexpr bool isBright(Color color) { return (colorNumber(color) & 8) != 0; }

}  // namespace zandrel
