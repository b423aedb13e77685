#pragma once
// The stored layout of the profile editor "Define".
#include "ui/core/layout.h"

namespace zandrel {

const FormLayout& defineLayout();

}  // namespace zandrel
