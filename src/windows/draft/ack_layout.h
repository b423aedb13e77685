#pragma once
// The stored layout of the selection window "Ack".
#include "ui/core/layout.h"

const FormLayout& ackLayout();
