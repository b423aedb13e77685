/*
 * Sends each argument list of a table through commandLineText, then parseCommandLine, then
 * startupMessages, checking what each stage returns. The text built by the first stage feeds the
 * second, and its switches feed the third, so an early mismatch can fail later checks too. The
 * banner's own wording is tested apart, since the table only compares it with its own constant.
 */
#include "windows/main/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zandrel {

namespace {

struct CommandLineCase {
    std::string label;
    std::vector<std::string> args;  // after the program name
    std::string text;               // as the switches are read
    bool debug;
    // Compared exactly, so a new case needs a value a float holds exactly, such as 12.5. Without
    // /W it is 100, but a /W with no number gives 0.
    float factor;
    // A minus sign takes the place of the second blank before the number: "by  50%" but "by -25%".
    std::vector<std::string> messages;  // before the banner
};

const std::string kDebug = "Zandrel is in Debugging Mode";

std::vector<CommandLineCase> commandLineCases() {
    return {
        {"NoCommandLine", {}, "", false, 100, {}},
        {"WeightingWithoutNumber", {"/W"}, "/W", false, 0, {"Weighting Factor increased by  0%"}},
        {"DebugAnnouncedBeforeWeighting",
         {"/W50", "/D"},
         "/W50 /D",
         true,
         50,
         {kDebug, "Weighting Factor increased by  50%"}},
        {"LowerCase", {"/w75"}, "/W75", false, 75, {"Weighting Factor increased by  75%"}},
        {"FirstWeightingCounts",
         {"/W20", "/W90"},
         "/W20 /W90",
         false,
         20,
         {"Weighting Factor increased by  20%"}},
        {"Replaces100", {"/W150"}, "/W150", false, 150, {"Weighting Factor increased by  150%"}},
        {"Fraction", {"/W12.5"}, "/W12.5", false, 12.5f, {"Weighting Factor increased by  12.5%"}},
        {"BlanksBeforeNumber",
         {"/W", "33"},
         "/W 33",
         false,
         33,
         {"Weighting Factor increased by  33%"}},
        {"NoDigits", {"/Wabc"}, "/WABC", false, 0, {"Weighting Factor increased by  0%"}},
        {"PointFirst", {"/w.5x"}, "/W.5X", false, 0.5f, {"Weighting Factor increased by  .5%"}},
        {"SignAndExponent",
         {"  /W-2.5e1"},
         "/W-2.5E1",
         false,
         -25,
         {"Weighting Factor increased by -25%"}},
        // "1D2" is the number 100 with a double-precision exponent, not a /D.
        {"DExponent", {"/W1d2"}, "/W1D2", false, 100, {"Weighting Factor increased by  100%"}},
        {"DebugOnly", {"/d"}, "/D", true, 100, {kDebug}},
        {"OtherTextIgnored", {"hello", "/x", "42"}, "HELLO /X 42", false, 100, {}},
    };
}

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, SwitchesAndMessages) {
    const CommandLineCase& c = GetParam();
    std::vector<std::string> storage = {"ZANDREL.EXE"};
    storage.insert(storage.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    // The pointers lead into storage's strings, so storage must be complete first: growing it
    // later could move them and leave argv dangling.
    for (auto& s : storage) argv.push_back(s.data());

    const std::string text = commandLineText(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(text, c.text);
    const StartupSwitches switches = parseCommandLine(text);
    EXPECT_EQ(switches.debug, c.debug);
    EXPECT_EQ(switches.weightingFactor, c.factor);

    // The banner comes last in every case, even with no switches, so the table leaves it out.
    std::vector<std::string> expected = c.messages;
    expected.push_back(kStartupBanner);
    EXPECT_EQ(startupMessages(switches), expected);
}

// Labels become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLine, ::testing::ValuesIn(commandLineCases()),
                         [](const auto& info) { return info.param.label; });

TEST(StartupBanner, IsOneLineNamingTheProgram) {
    const std::string banner = kStartupBanner;
    EXPECT_NE(banner.find("Zandrel"), std::string::npos);
    EXPECT_EQ(banner.find('\r'), std::string::npos);
    EXPECT_EQ(banner.find('\n'), std::string::npos);
}

}  // namespace

}  // namespace zandrel
