#pragma once
// The stored layout of the draft window "Draft".
#include "ui/core/layout.h"

const FormLayout& draftLayout();
