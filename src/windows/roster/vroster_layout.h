#pragma once
// The stored layout of the roster viewer "Vroster".
#include "ui/core/layout.h"

namespace zandrel {

const FormLayout& vrosterLayout();

// The controls the window's code reaches.
constexpr ControlRef kVrosterText{"Text1"};
constexpr ControlRef kVrosterExit{"Command1"};

}  // namespace zandrel
