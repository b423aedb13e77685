// What the shell commands print: names and paths in the screen's glyphs,
// never a control byte, and lost output an error.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_main.h"
#include "cli/cli_run.h"
#include "files/binary_file.h"
#include "support/league_builder.h"
#include "support/shell_run.h"
#include "support/tmux_session.h"
#include "text/cp437.h"

namespace zandrel {

namespace {

CliRun run(std::vector<std::string> words) { return runZandrel(std::move(words)); }

// The code points of UTF-8 text; nullopt when it is not valid UTF-8.
std::optional<std::u32string> decodeUtf8(const std::string& text) {
    std::u32string points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
        char32_t point = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next >> 6) != 2) return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        points += point;
        i += static_cast<std::size_t>(length);
    }
    return points;
}

std::u32string glyphsOf(const std::string& bytes) {
    std::u32string glyphs;
    for (char c : bytes) glyphs += cp437ToUnicode(static_cast<std::uint8_t>(c));
    return glyphs;
}

const std::string kEscName = "Esc\x1B[2J";
const std::string kHighName = std::string("\x80\x81\x9B\x9F") + "C1 bytes";
const std::string kBellName = "\x07\x08\x0D Bell";

class CliOutput : public ::testing::Test {
  protected:
    TempDir dir;
    std::string league;
    // A league whose file name itself holds an escape sequence.
    std::string escLeague;

    void SetUp() override {
        LeagueBuilder builder;
        const int player = builder.addPlayer(0x0611);
        builder.addTeam(kEscName, {slotFor(player)});
        builder.addTeam(kHighName);
        builder.addTeam(kBellName);
        builder.addTeam("Sixteen glyphs!!");
        league = builder.writeTo(dir);
        escLeague = builder.writeTo(dir, "E\x1B]0;x\x07");
    }
};

TEST_F(CliOutput, TeamNamesShowAsGlyphsInAlignedColumns) {
    const CliRun result = run({"teams", league});
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::u32string> lines;
    std::istringstream in(result.out);
    for (std::string line; std::getline(in, line);) {
        const auto decoded = decodeUtf8(line);
        ASSERT_TRUE(decoded) << line;
        lines.push_back(*decoded);
    }
    const std::vector<std::string> names = {kEscName, kHighName, kBellName, "Sixteen glyphs!!"};
    ASSERT_EQ(lines.size(), names.size() + 1);  // the header row first
    for (std::size_t t = 1; t <= names.size(); ++t) {
        std::string padded = names[t - 1];
        padded.resize(16, ' ');
        EXPECT_EQ(lines[t].substr(6, 16), glyphsOf(padded)) << t;
        EXPECT_EQ(lines[t].size(), lines[0].size()) << "line " << t << " is out of line";
    }
}

// Each case is a command whose output (or error) shows a name or a path that
// holds control bytes. In its words "@league" stands for a league of such
// names, "@escLeague" for a league whose file name holds an escape sequence,
// "@missing" for a missing file and "@file" for a plain file, both named so.
struct ShownCase {
    std::string label;
    std::vector<std::string> words;
    int status;  // on error the text to look at is on standard error
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.label; }

class ShownText : public CliOutput, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShownText, HasTheEscapeGlyphAndNoControlByte) {
    const ShownCase& c = GetParam();
    const std::string plainFile = dir.file("plain\x1B[1m");
    writeBytes(plainFile, "x");
    const std::map<std::string, std::string> paths = {{"@league", league},
                                                      {"@escLeague", escLeague},
                                                      {"@missing", dir.file("\x1B[31mNONE.LGE")},
                                                      {"@file", plainFile}};
    std::vector<std::string> words = c.words;
    for (std::string& word : words)
        if (paths.count(word)) word = paths.at(word);

    const CliRun result = run(words);
    EXPECT_EQ(result.status, c.status) << result.err;
    const std::string& text = c.status == 0 ? result.out : result.err;
    const auto decoded = decodeUtf8(text);
    ASSERT_TRUE(decoded) << text;
    for (char32_t point : *decoded) {
        const bool control = point < 0x20 || (point >= 0x7F && point <= 0x9F);
        EXPECT_TRUE(point == U'\n' || !control)
            << "U+" << std::hex << static_cast<unsigned>(point) << " in " << text;
    }
    EXPECT_NE(decoded->find(cp437ToUnicode(0x1B)), std::u32string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ShownText,
    ::testing::Values(ShownCase{"TeamsListsNames", {"teams", "@league"}, 0},
                      ShownCase{"RosterHeadsWithTheTeamName", {"roster", "@league", "1"}, 0},
                      ShownCase{"TeamsOfAMissingFile", {"teams", "@missing"}, 1},
                      ShownCase{"TeamsOfAFileThatIsNoLeague", {"teams", "@file"}, 1},
                      ShownCase{"RosterOfAMissingFile", {"roster", "@missing", "1"}, 1},
                      ShownCase{"RosterOfATeamTheLeagueLacks", {"roster", "@escLeague", "9"}, 2},
                      ShownCase{"ProfileOfAMissingFile", {"profile", "@missing"}, 1},
                      ShownCase{"SampleIntoAFile", {"sample", "@file"}, 1},
                      ShownCase{"DraftOfAMissingLeague", {"draft", "@missing"}, 1},
                      ShownCase{"DraftWithAMissingProfile",
                                {"draft", "@league", "--default-profile", "@missing"},
                                1},
                      ShownCase{"DraftIntoAFile", {"draft", "@league", "--output", "@file"}, 1},
                      ShownCase{"DraftWithAWeightingThatIsNoNumber",
                                {"draft", "@league", "--weighting", "\x1B"},
                                2}),
    [](const auto& info) { return info.param.label; });

}  // namespace

}  // namespace zandrel
