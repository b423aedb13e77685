#pragma once
// The stored layout of the wait window "Plswait" with its gauge.
#include "ui/core/layout.h"

namespace zandrel {

const FormLayout& plswaitLayout();

}  // namespace zandrel
