#pragma once
// The fifteen position codes and what the program derives from them. Any
// other code is an unknown position: category 0, group 0, empty labels.
#include <cstdint>

int positionCategory(std::int16_t code);             // 1..10 or 0
int positionGroup(std::int16_t code);                // 1..14 or 0
const char* positionShortLabel(std::int16_t code);   // two characters or ""
const char* positionRosterLabel(std::int16_t code);  // one or two characters or ""

constexpr int kCategoryCount = 10;
constexpr int kGroupCount = 14;
