#pragma once
// Numbers written as text the way the classic BASIC PRINT and STR$ write a
// single-precision value.
#include <charconv>
#include <concepts>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

namespace zandrel {

// The value is rounded to 7 significant digits; trailing zeros and a trailing
// point are dropped. A non-negative number (minus zero too) starts with one
// blank, a negative one with "-". There is no zero before the point of a
// number below 1 (" .5", "-.25").
//
// Fixed notation is used when it needs at most 7 digits in all, counting the
// zeros between the point and the first significant digit:
//   150 -> " 150", 1234567 -> " 1234567", 1/3 -> " .3333333",
//   .0001 -> " .0001", 1.5E-5 -> " .000015".
// Otherwise the number is written as a mantissa with one digit before the
// point, "E", the exponent's sign and at least two exponent digits:
//   1E7 -> " 1E+07", 12345678 -> " 1.234568E+07", 1/30000 -> " 3.333333E-05".
// Infinities and NaN are not numbers the program ever writes.
std::string formatNumber(float value);

// The shortest decimal that reads back as the same single-precision value
// ("1.25", "0.1", "-3", "1e+20"), for machine-readable outputs; no blank
// before it.
std::string shortestText(float value);
// The most room shortestText's text takes: a sign, nine digits, the point
// and an exponent such as "e-38" are 15.
constexpr std::size_t kShortestTextRoom = 16;
// The same written at `at`, which must have kShortestTextRoom bytes of room;
// returns the end of what was written.
char* writeShortestText(char* at, float value);

// The most room a whole number of the type takes: its digits and a sign.
template <std::integral Whole>
constexpr std::size_t kWholeNumberRoom = std::numeric_limits<Whole>::digits10 + 2;
// The number as std::to_string writes it, at `at`, which must have
// kWholeNumberRoom<Whole> bytes of room; returns the end of what was written.
template <std::integral Whole>
char* writeWholeNumber(char* at, Whole value) {
    // Most numbers of a row are below 100: their digits without a division loop.
    if (std::cmp_greater_equal(value, 0) && std::cmp_less(value, 100)) {
        const int n = static_cast<int>(value);
        if (n < 10) {
            *at = static_cast<char>('0' + n);
            return at + 1;
        }
        at[0] = static_cast<char>('0' + n / 10);
        at[1] = static_cast<char>('0' + n % 10);
        return at + 2;
    }
    return std::to_chars(at, at + kWholeNumberRoom<Whole>, value).ptr;
}

}  // namespace zandrel
