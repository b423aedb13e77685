#pragma once
// The stored layout of the roster viewer "Vroster".
#include "ui/core/layout.h"

namespace zandrel {

const FormLayout& vrosterLayout();

}  // namespace zandrel
