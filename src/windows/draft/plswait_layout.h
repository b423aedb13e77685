#pragma once
// The stored layout of the wait window "Plswait" with its gauge.
#include "ui/base/layout.h"

namespace zandrel {

const FormLayout& plswaitLayout();

// The controls the window's code reaches.
constexpr ControlRef kPlswaitMessage{"Label1"};
constexpr ControlRef kPlswaitGauge{"Gage"};

}  // namespace zandrel
