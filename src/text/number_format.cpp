#include "text/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace zandrel {

namespace {

constexpr int kDigits = 7;

}  // namespace

std::string formatNumber(float value) {
    std::string out = std::signbit(value) && value != 0.0f ? "-" : " ";
    if (value == 0.0f) return out + "0";
    if (std::isnan(value)) return " NAN";
    if (std::isinf(value)) return out + "INF";

    // "%.6e" of the exact single-precision value gives the 7 significant
    // digits correctly rounded, and the exponent after rounding (9999999.5
    // becomes 1.000000e+07).
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*e", kDigits - 1, std::fabs(static_cast<double>(value)));
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, kDigits - 1);
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int significant = static_cast<int>(digits.size());

    const int leadingZeros = exponent < 0 ? -exponent - 1 : 0;
    const bool fixed = exponent < kDigits && leadingZeros + significant <= kDigits;
    if (fixed && exponent < 0) return out + "." + std::string(leadingZeros, '0') + digits;
    if (fixed) {
        const int whole = exponent + 1;
        if (significant <= whole) return out + digits + std::string(whole - significant, '0');
        return out + digits.substr(0, whole) + "." + digits.substr(whole);
    }

    out += digits[0];
    if (significant > 1) out += "." + digits.substr(1);
    const std::string expDigits = std::to_string(std::abs(exponent));
    out += exponent < 0 ? "E-" : "E+";
    if (expDigits.size() < 2) out += '0';
    return out + expDigits;
}

std::string shortestText(float value) {
    std::string text;
    appendShortestText(text, value);
    return text;
}

void appendShortestText(std::string& out, float value) {
    // Without a format, to_chars gives the shortest form that round-trips: a
    // sign, nine digits, the point and an exponent such as "e-38" at most.
    char digits[16];
    out.append(digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr);
}

}  // namespace zandrel
