#pragma once
// The stored layout of the draft order window "Order".
#include "ui/core/layout.h"

const FormLayout& orderLayout();
