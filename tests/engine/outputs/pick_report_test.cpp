/*
 * Checks the fixed-width text of the draft pick report. One parameterized test pins the bytes of a
 * single line from pickLine; the others split a whole PickReport at its CR LF pairs and compare
 * its pick lines with pickLine, so the line format is spelled out in one place.
 */
#include "engine/outputs/pick_report.h"

#include <gtest/gtest.h>

#include "support/league_builder.h"

namespace zandrel {

namespace {

struct LineCase {
    int round;
    std::string team;
    std::string expected;
};

class PickLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(PickLineTest, PadsTheRoundAndTheTeam) {
    const LineCase& c = GetParam();
    EXPECT_EQ(pickLine(c.round, c.team, "Joe Smith", "KK"), c.expected);
}

// The team fills a column of 20 characters: Owls gets 16 blanks after it and a longer name loses
// its end. The round is not padded, so round 45 moves the rest of the line one place to the right
// of round 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, PickLineTest,
    ::testing::Values(
        LineCase{1, "Owls", "Round  1 Owls                 Joe Smith KK"},
        LineCase{45, "Owls", "Round  45 Owls                 Joe Smith KK"},
        LineCase{7, "A Name Of Exactly 20", "Round  7 A Name Of Exactly 20 Joe Smith KK"},
        LineCase{7, "A Name Longer Than Twenty", "Round  7 A Name Longer Than T Joe Smith KK"},
        LineCase{3, "", "Round  3                      Joe Smith KK"},
        // The bytes as they are, code page 437 and control bytes too.
        LineCase{2, "M\x81ller \x01,\"\r", "Round  2 M\x81ller \x01,\"\r          Joe Smith KK"}));

TEST(PickReport, HeaderThenOneCrLfLinePerPick) {
    PickReport report;
    report.append(1, "Owls", "Joe Smith", "QB");
    report.append(2, "Hawks", "Al Jones", "CC");
    const std::string& text = report.text();
    std::vector<std::string> lines;
    std::size_t start = 0;
    // start ends just past the last CR LF, so it equals the text size only when nothing follows
    // that pair.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the last line ends in CR LF";
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "       Zandrel - Draft Pick Breakdown");
    EXPECT_NE(lines[1].find("Zandrel"), std::string::npos);
    EXPECT_NE(lines[1].find(ZANDREL_VERSION), std::string::npos);
    EXPECT_EQ(lines[3], std::string(50, '-'));
    EXPECT_EQ(lines[4], pickLine(1, "Owls", "Joe Smith", "QB"));
    EXPECT_EQ(lines[5], pickLine(2, "Hawks", "Al Jones", "CC"));
    // The split takes whole pairs only, so a lone CR or LF would still sit inside a line.
    for (const auto& line : lines) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
}

TEST(PickReport, IsWrittenBesideTheGivenDirectory) {
    EXPECT_EQ(pickReportPath("/tmp/x"), "/tmp/x/PICKS.TXT");
    EXPECT_EQ(pickReportPath(""), "./PICKS.TXT");
    EXPECT_EQ(PickReport().text(), pickReportHeader());
}

}  // namespace

}  // namespace zandrel
