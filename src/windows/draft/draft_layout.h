#pragma once
// The stored layout of the draft window "Draft".
#include "ui/core/layout.h"

namespace zandrel {

const FormLayout& draftLayout();

}  // namespace zandrel
