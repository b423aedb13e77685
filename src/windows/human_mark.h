#pragma once
// How a human-owned team is marked wherever teams are listed by name (the
// set-up's team rows, the Draft Board's columns, their F1 boxes): a mark
// after the name, in a colour no name is drawn in.
#include "ui/base/color.h"

namespace zandrel {

inline constexpr const char* kHumanMark = "*";
inline constexpr Color kHumanMarkColor = Color::LightMagenta;
inline constexpr const char* kHumanMarkMeaning = "After A Name: A Human-Owned Team";

}  // namespace zandrel
