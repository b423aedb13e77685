#pragma once
// The stored layout of the Player Evaluation window "Eval".
#include "ui/core/layout.h"

namespace zandrel {

const FormLayout& evalLayout();

}  // namespace zandrel
