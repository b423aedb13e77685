#pragma once
// The stored layout of the roster viewer "Vroster".
#include "ui/core/layout.h"

const FormLayout& vrosterLayout();
