#pragma once
// Comparing screens read back from the headless backend. On a difference the
// failure shows both screens with row numbers and marks the rows that differ.
#include <gtest/gtest.h>

#include <string>

#include "ui/base/cell_buffer.h"

namespace zandrel {

// Both are 25 lines joined by '\n', as HeadlessBackend::screenText() gives.
::testing::AssertionResult sameScreenText(const std::string& expected, const std::string& actual);
// Characters and colours.
::testing::AssertionResult sameScreen(const CellBuffer& expected, const CellBuffer& actual);

}  // namespace zandrel
