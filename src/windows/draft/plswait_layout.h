#pragma once
// The stored layout of the wait window "Plswait" with its gauge.
#include "ui/core/layout.h"

const FormLayout& plswaitLayout();
