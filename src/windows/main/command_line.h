#pragma once
// Start-up: the command line's switches and the messages shown before the
// main window.
#include <string>
#include <vector>

namespace zandrel {

// The text after the program name: the arguments joined by single blanks,
// leading blanks removed, a..z in capitals (so switches work in either case).
std::string commandLineText(int argc, char** argv);

struct StartupSwitches {
    bool debug = false;           // "/D" anywhere; it only announces itself
    bool weightingGiven = false;  // a "/W" was found
    float weightingFactor = 100;
};

// Reads the switches from the upper-cased command line text. Only the first
// "/W" counts; the number after it is read the way BASIC's Val reads one
// (readLeadingNumber). Anything else on the line is ignored.
StartupSwitches parseCommandLine(const std::string& upperText);

// The one-line banner of the start-up message box.
extern const char* const kStartupBanner;

// The start-up message boxes' texts, in the order they are shown.
std::vector<std::string> startupMessages(const StartupSwitches& switches);

}  // namespace zandrel
