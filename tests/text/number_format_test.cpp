/*
 * Tests two ways of writing a single-precision number: one in BASIC's manner with up to seven
 * digits, and one with the fewest digits that still read back as the same number. Tables of cases
 * fix the notation of both. A sweep over bit patterns then parses the second one's text and
 * compares the bits.
 */
#include "text/number_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace zandrel {

namespace {

TEST(FormatNumber, WritesSinglePrecisionLikeBasic) {
    struct Case {
        float value;
        std::string text;
    };
    // A blank stands in the sign's place, and no zero before the point. Exponents begin where
    // seven digits no longer do: 9999999 is plain and 1E+07 is not; .000015 is plain, but 1/30000
    // would need eleven places.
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
        // The largest single, and what lies beyond any (a weighting of /W1E39).
        {std::numeric_limits<float>::max(), " 3.402823E+38"},
        {std::numeric_limits<float>::infinity(), " INF"},
        {-std::numeric_limits<float>::infinity(), "-INF"},
        {std::numeric_limits<float>::quiet_NaN(), " NAN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatNumber(c.value), c.text) << "value " << c.value;
    }
}

TEST(ShortestText, WritesTheShortestDecimalThatReadsBack) {
    struct Case {
        float value;
        std::string text;
    };
    // Here zero keeps its sign, and 1/3 takes eight digits, as 0.3333333 reads back as the single
    // next to it. The shorter notation wins: 1e+07, but 16777216.
    const std::vector<Case> cases = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {-3.0f, "-3"},
        {0.1f, "0.1"},
        {1.25f, "1.25"},
        {-0.5f, "-0.5"},
        {1.0f / 3.0f, "0.33333334"},
        {5.6705413f, "5.6705413"},
        {123456.7f, "123456.7"},
        {16777216.0f, "16777216"},
        {1e7f, "1e+07"},
        {1e20f, "1e+20"},
        {3e-5f, "3e-05"},
        {-1.5e-5f, "-1.5e-05"},
        {1e-45f, "1e-45"},
        {1.17549435e-38f, "1.1754944e-38"},
        {3.4028235e38f, "3.4028235e+38"},
        {-3.4028235e38f, "-3.4028235e+38"},
    };
    for (const Case& c : cases) EXPECT_EQ(shortestText(c.value), c.text) << c.text;
}

// Every finite single, over a spread of bit patterns, reads back as itself.
TEST(ShortestText, ReadsBackAsTheSameSingle) {
    // The counter has 64 bits because a 32-bit one would wrap and never pass the limit. The step
    // is just short of 65536, so the low half of the pattern changes as well.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65521) {
        const auto pattern = static_cast<std::uint32_t>(bits);
        float value;
        std::memcpy(&value, &pattern, sizeof value);
        // Infinities and NaNs are left out; a NaN's bits would not survive as text.
        if (!std::isfinite(value)) continue;
        const std::string text = shortestText(value);
        float back = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), back);
        // from_chars stops quietly at the first character it cannot use, so the end is checked
        // too.
        ASSERT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
        std::uint32_t again;
        std::memcpy(&again, &back, sizeof again);
        // Bits are stricter than ==, which takes 0 and -0 as equal.
        ASSERT_EQ(again, pattern) << text;
    }
}

}  // namespace

}  // namespace zandrel
