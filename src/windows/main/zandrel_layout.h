#pragma once
// The stored layout of the main window "Zandrel".
#include "ui/base/layout.h"

namespace zandrel {

const FormLayout& zandrelLayout();

// The line that names an unfinished draft of the starting folder.
constexpr ControlRef kUnfinishedDraftLine{"Label3"};

}  // namespace zandrel
