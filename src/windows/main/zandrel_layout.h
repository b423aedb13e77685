#pragma once
// The stored layout of the main window "Zandrel".
#include "ui/core/layout.h"

const FormLayout& zandrelLayout();
