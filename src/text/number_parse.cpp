#include "text/number_parse.h"

#include <locale.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace zandrel {

namespace {

bool isValBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct ScannedNumber {
    std::string spelled;  // the characters read, in strtod's spelling
    std::size_t end = 0;  // where reading stopped
    bool mantissaDigits = false;
    bool exponentMark = false;
    bool exponentDigits = false;
};

enum class Dialect {
    Val,      // blanks skipped anywhere, "D" marks an exponent too
    Decimal,  // nothing but the number
};

ScannedNumber scanNumber(const std::string& text, Dialect dialect) {
    ScannedNumber scan;
    bool point = false;
    enum class Place { Sign, Mantissa, ExponentSign, Exponent } place = Place::Sign;
    for (; scan.end < text.size(); ++scan.end) {
        const char c = text[scan.end];
        if (dialect == Dialect::Val && isValBlank(c)) continue;
        const bool exponentLetter =
            c == 'E' || c == 'e' || (dialect == Dialect::Val && (c == 'D' || c == 'd'));
        if (isDigit(c)) {
            if (place == Place::Sign) place = Place::Mantissa;
            if (place == Place::ExponentSign) place = Place::Exponent;
            if (place == Place::Mantissa) scan.mantissaDigits = true;
            if (place == Place::Exponent) scan.exponentDigits = true;
            scan.spelled += c;
        } else if ((c == '+' || c == '-') &&
                   (place == Place::Sign || place == Place::ExponentSign)) {
            scan.spelled += c;
            place = place == Place::Sign ? Place::Mantissa : Place::Exponent;
        } else if (c == '.' && (place == Place::Sign || place == Place::Mantissa) && !point) {
            point = true;
            place = Place::Mantissa;
            scan.spelled += c;
        } else if (exponentLetter && place == Place::Mantissa && scan.mantissaDigits) {
            place = Place::ExponentSign;
            scan.exponentMark = true;
            scan.spelled += 'e';
        } else {
            break;
        }
    }
    return scan;
}

// The single-precision value nearest to a spelling scanNumber made (an
// exponent mark without digits at the end is simply not read); beyond the
// range, an infinity of its sign.
float decimalValue(const std::string& spelled) {
    // strtof reads the decimal point of LC_NUMERIC, and the windowed program
    // sets the locale from the environment.
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    const locale_t previous = ::uselocale(c);
    const float value = std::strtof(spelled.c_str(), nullptr);
    ::uselocale(previous);
    return value;
}

}  // namespace

float readLeadingNumber(const std::string& text) {
    const ScannedNumber scan = scanNumber(text, Dialect::Val);
    if (!scan.mantissaDigits) return 0;
    return decimalValue(scan.spelled);
}

std::optional<float> parseDecimalNumber(const std::string& text) {
    const ScannedNumber scan = scanNumber(text, Dialect::Decimal);
    if (scan.end != text.size() || !scan.mantissaDigits || scan.exponentMark != scan.exponentDigits)
        return std::nullopt;
    const float value = decimalValue(scan.spelled);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::uint64_t> parseWholeNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

}  // namespace zandrel
