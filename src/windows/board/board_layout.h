#pragma once
// The stored layout of the Draft Board window "Board", and the colours of
// the position categories its cells and legend share.
#include <array>

#include "ui/base/layout.h"

namespace zandrel {

const FormLayout& boardLayout();

// The controls the window's code reaches.
constexpr ControlRef kBoardDirection{"Label3"};  // how the rounds run
constexpr ControlRef kBoardGrid{"Board1"};
constexpr ControlRef kBoardCursorText{"Label2"};  // the pick under the cursor in full
constexpr ControlRef kBoardExit{"Command1"};

// Foreground colour of a pick of each position category 1..10 (index 0: a
// player of no category) on the board's black.
constexpr std::array<Color, 11> kCategoryColors = {
    Color::LightGray, Color::LightRed, Color::Yellow,       Color::LightGreen,
    Color::LightCyan, Color::Cyan,     Color::LightMagenta, Color::LightBlue,
    Color::White,     Color::Brown,    Color::Magenta};

}  // namespace zandrel
