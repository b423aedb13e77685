#pragma once
// The stored layout of the main window "Zandrel".
#include "ui/core/layout.h"

namespace zandrel {

const FormLayout& zandrelLayout();

}  // namespace zandrel
