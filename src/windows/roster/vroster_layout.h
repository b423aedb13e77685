#pragma once
// The stored layout of the roster viewer "Vroster".
#include "ui/base/layout.h"

namespace zandrel {

const FormLayout& vrosterLayout();

// The controls the window's code reaches.
constexpr ControlRef kVrosterText{"Text1"};
constexpr ControlRef kVrosterExit{"Command1"};
// Ours: the team's needs, beside the Exit button.
constexpr ControlRef kVrosterNeeds{"Label1"};
constexpr ControlRef kVrosterNeedTotals{"Label2"};

}  // namespace zandrel
