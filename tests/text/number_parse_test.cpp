#include "text/number_parse.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace zandrel {

namespace {

TEST(ReadLeadingNumber, ReadsLikeBasicsVal) {
    const float inf = INFINITY;
    // Blanks count for nothing, even inside the number; "D" marks a
    // double-precision exponent; an exponent without digits is not read.
    const std::vector<std::pair<std::string, float>> cases = {
        {"150", 150.0f},
        {"12.5", 12.5f},
        {"0.1", 0.1f},
        {"", 0.0f},
        {"abc", 0.0f},
        {" 1 2x", 12.0f},
        {"1\t5\n0", 150.0f},
        {"-3", -3.0f},
        {"- 3", -3.0f},
        {"+7", 7.0f},
        {"7.", 7.0f},
        {".5", 0.5f},
        {"-.25x", -0.25f},
        {"1E2", 100.0f},
        {"2d1", 20.0f},
        {"2.5e-1", 0.25f},
        {"1e", 1.0f},
        {"1e-", 1.0f},
        {"1e+2e3", 100.0f},
        {"1.2.3", 1.2f},
        {"+", 0.0f},
        {"-", 0.0f},
        {".", 0.0f},
        {"e5", 0.0f},
        {".e5", 0.0f},
        {"--1", 0.0f},
        {"1-2", 1.0f},
        {"1E39", inf},
        {"-1E39", -inf},
        {"1E999", inf},
        {"1E-50", 0.0f},
        // The largest single, and the first decimal that rounds beyond it.
        {"3.4028235E38", FLT_MAX},
        {"3.4028236E38", inf},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(readLeadingNumber(text), value) << text;
}

TEST(ParseDecimalNumber, TakesOnlyAWholeDecimalNumberFiniteInSinglePrecision) {
    const std::vector<std::pair<std::string, float>> taken = {
        {"50", 50.0f},
        {"1.5", 1.5f},
        {"-3", -3.0f},
        {"+2", 2.0f},
        {".5", 0.5f},
        {"7.", 7.0f},
        {"0.1", 0.1f},
        {"1e2", 100.0f},
        {"2.5E-1", 0.25f},
        {"1e+3", 1000.0f},
        {"1e-50", 0.0f},
        {"3.4e38", 3.4e38f},
        // Nearest to the largest single, though beyond it as a double.
        {"3.4028235e38", FLT_MAX},
        {"-3.4028235e38", -FLT_MAX},
        {"3.40282356e38", FLT_MAX},
        // Just above the halfway point of 1 and the next single: read
        // through a double it would round to the halfway point, then to 1.
        {"1.00000005960464477539062500001", std::nextafter(1.0f, 2.0f)},
    };
    for (const auto& [text, value] : taken) EXPECT_EQ(parseDecimalNumber(text), value) << text;

    const std::vector<std::string> refused = {
        "",      "abc", "nan",   "NaN", "inf", "-inf", "infinity", "1e39", "-1e39", "3.4028236e38",
        "1e999", "1x",  " 1",    "1 ",  "1 5", "1d2",  "1e",       "1e+",  "0x10",  "+",
        "-",     ".",   "1.2.3", "--1", "e5",  "1,5",
    };
    for (const std::string& text : refused)
        EXPECT_EQ(parseDecimalNumber(text), std::nullopt) << '"' << text << '"';
}

}  // namespace

namespace {

TEST(WholeNumber, DigitsOnlyUpToTheLargest64BitNumber) {
    const std::pair<std::string, std::optional<std::uint64_t>> cases[] = {
        {"0", 0},
        {"42", 42},
        {"18446744073709551615", UINT64_MAX},
        {"18446744073709551616", std::nullopt},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"-1", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(parseWholeNumber(text), expected) << text;
}

}  // namespace

}  // namespace zandrel
