#pragma once
// Numbers written as text the way the classic BASIC PRINT and STR$ write a
// single-precision value.
#include <charconv>
#include <concepts>
#include <iterator>
#include <limits>
#include <string>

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
// An infinity is " INF" or "-INF", and NaN " NAN".
std::string formatNumber(float value);

// The shortest decimal that reads back as the same single-precision value
// ("1.25", "0.1", "-3", "1e+20"), for machine-readable outputs; no blank
// before it.
std::string shortestText(float value);
// The same appended to out.
void appendShortestText(std::string& out, float value);

// The number as std::to_string writes it, appended to out.
template <std::integral Whole>
void appendWholeNumber(std::string& out, Whole value) {
    char digits[std::numeric_limits<Whole>::digits10 + 2];
    out.append(digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr);
}

}  // namespace zandrel
