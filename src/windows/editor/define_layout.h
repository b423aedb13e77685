#pragma once
// The stored layout of the profile editor "Define".
#include "ui/base/layout.h"

namespace zandrel {

const FormLayout& defineLayout();

// The controls the window's code reaches. The arrays are indexed by group
// row 0..13 (QB first); the key boxes 8 to a row, row * 8 + k.
constexpr ControlArray kDefineKeyBoxes{"Combo1"};
constexpr ControlArray kDefineWeights{"HScroll1"};
constexpr ControlArray kDefineWeightTexts{"Label5"};
constexpr ControlArray kDefineYouth{"HScroll2"};
constexpr ControlRef kDefineOffensePage{"Frame1"};
constexpr ControlRef kDefineDefensePage{"Frame3"};

}  // namespace zandrel
