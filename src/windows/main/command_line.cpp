#include "windows/main/command_line.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "text/number_format.h"

const char* const kStartupBanner = "Zandrel - Draft Simulator v1.00 - by the Zandrel team";

namespace {

bool isValBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// BASIC's Val on a decimal number, with its habit of ignoring blanks inside
// the number too ("1 5" reads as 15).
double val(const std::string& text) {
    std::string number;  // the accepted characters, in strtod's spelling
    bool anyDigit = false;
    bool point = false;
    enum class Part { Sign, Mantissa, ExponentSign, Exponent } part = Part::Sign;
    for (char c : text) {
        if (isValBlank(c)) continue;
        if (isDigit(c)) {
            if (part == Part::Sign) part = Part::Mantissa;
            if (part == Part::ExponentSign) part = Part::Exponent;
            if (part == Part::Mantissa) anyDigit = true;
            number += c;
        } else if ((c == '+' || c == '-') && (part == Part::Sign || part == Part::ExponentSign)) {
            number += c;
            part = part == Part::Sign ? Part::Mantissa : Part::Exponent;
        } else if (c == '.' && (part == Part::Sign || part == Part::Mantissa) && !point) {
            point = true;
            part = Part::Mantissa;
            number += c;
        } else if ((c == 'E' || c == 'D' || c == 'e' || c == 'd') && part == Part::Mantissa &&
                   anyDigit) {
            part = Part::ExponentSign;
            number += 'e';
        } else {
            break;
        }
    }
    if (!anyDigit) return 0;
    // A bare "e" or "e-" at the end is simply not read by strtod.
    return std::strtod(number.c_str(), nullptr);
}

float toSingle(double d) {
    // Out of single range: saturate rather than convert (an undefined cast).
    if (std::fabs(d) > FLT_MAX) return d > 0 ? INFINITY : -INFINITY;
    return static_cast<float>(d);
}

}  // namespace

std::string commandLineText(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    const auto start = text.find_first_not_of(' ');
    text.erase(0, start == std::string::npos ? text.size() : start);
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

StartupSwitches parseCommandLine(const std::string& upperText) {
    StartupSwitches switches;
    switches.debug = upperText.find("/D") != std::string::npos;
    const auto w = upperText.find("/W");
    if (w != std::string::npos) {
        switches.weightingGiven = true;
        switches.weightingFactor = toSingle(val(upperText.substr(w + 2)));
    }
    return switches;
}

std::vector<std::string> startupMessages(const StartupSwitches& switches) {
    std::vector<std::string> messages;
    if (switches.debug) messages.push_back("Zandrel is in Debugging Mode");
    if (switches.weightingGiven) {
        messages.push_back("Weighting Factor increased by " +
                           formatNumber(switches.weightingFactor) + "%");
    }
    messages.push_back(kStartupBanner);
    return messages;
}
