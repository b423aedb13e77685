#pragma once
// The stored layout of the draft set-up window "Makedrft".
#include "ui/core/layout.h"

namespace zandrel {

const FormLayout& makedrftLayout();

}  // namespace zandrel
