/*
 * Turns argv into one upper-case line, finds the switches in it by plain substring search, and
 * lists the start-up messages they call for, with the banner last.
 */
#include "windows/main/command_line.h"

#include "text/number_format.h"
#include "text/number_parse.h"

namespace zandrel {

const char* const kStartupBanner = "Zandrel - Draft Simulator v1.00 - by the Zandrel team";

std::string commandLineText(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    // A line of nothing but blanks has no first non-blank, so the whole text is erased and the
    // result is empty.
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
        // A "/W" at the very end passes an empty string on, since substr accepts a start equal to
        // the size.
        switches.weightingFactor = readLeadingNumber(upperText.substr(w + 2));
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

}  // namespace zandrel
