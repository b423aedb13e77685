#pragma once
// The stored layout of the draft set-up window "Makedrft".
#include "ui/core/layout.h"

const FormLayout& makedrftLayout();
