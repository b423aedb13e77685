#pragma once
// The stored layouts of the program's nine windows. Each function builds its
// table once; forms copy what they need when they are loaded.
#include <vector>

#include "platform/layout.h"

const FormLayout& zandrelLayout();
const FormLayout& orderLayout();
const FormLayout& makedrftLayout();
const FormLayout& draftLayout();
const FormLayout& ackLayout();
const FormLayout& plswaitLayout();
const FormLayout& evalLayout();
const FormLayout& vrosterLayout();
const FormLayout& defineLayout();

// All nine, main window first.
const std::vector<const FormLayout*>& allLayouts();
