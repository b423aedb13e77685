#include "text/number_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FormatNumber, WritesSinglePrecisionLikeBasic) {
    struct Case {
        float value;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0.0f, " 0"},
        {-0.0f, " 0"},
        {1.0f, " 1"},
        {100.0f, " 100"},
        {150.0f, " 150"},
        {12.5f, " 12.5"},
        {0.5f, " .5"},
        {-0.25f, "-.25"},
        {-3.0f, "-3"},
        {-1234.5f, "-1234.5"},
        {0.1f, " .1"},  // stored as .100000001..., shown as its 7 digits
        {1.0f / 3.0f, " .3333333"},
        {2.0f / 3.0f, " .6666667"},
        {9999999.0f, " 9999999"},
        {1234567.0f, " 1234567"},
        {1e7f, " 1E+07"},
        {12345678.0f, " 1.234568E+07"},
        {123456789.0f, " 1.234568E+08"},
        {-123456789.0f, "-1.234568E+08"},
        {0.0001f, " .0001"},
        {1.5e-5f, " .000015"},
        {-1.5e-5f, "-.000015"},
        {1.0f / 30000.0f, " 3.333333E-05"},
        {1e-8f, " 1E-08"},
        {1e38f, " 1E+38"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatNumber(c.value), c.text) << "value " << c.value;
    }
}

}  // namespace
