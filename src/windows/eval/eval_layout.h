#pragma once
// The stored layout of the Player Evaluation window "Eval".
#include "ui/core/layout.h"

const FormLayout& evalLayout();
