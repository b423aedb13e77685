#pragma once
// The stored layout of the draft order window "Order".
#include "ui/core/layout.h"

namespace zandrel {

const FormLayout& orderLayout();

}  // namespace zandrel
