#pragma once
// The stored layout of the profile editor "Define".
#include "ui/core/layout.h"

const FormLayout& defineLayout();
