#pragma once
// The stored layout of the selection window "Ack".
#include "ui/core/layout.h"

namespace zandrel {

const FormLayout& ackLayout();

}  // namespace zandrel
