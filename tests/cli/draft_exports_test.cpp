/*
 * Drafts a small generated league through runDraftCommand and holds the files it leaves against
 * each other: the CSV export byte for byte against PICKS.CSV, the JSON export field by field
 * against that table, each JSON pick against its line of the report, and the picks of each team
 * against the slots stored in the drafted league. The JSON is the hub, since its picks are
 * gathered per team on the way and compared with the league at the end. A second test gives export
 * targets that cannot be written and expects exit status 1 with the league's bytes unchanged.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "cli/draft_command.h"
#include "engine/outputs/pick_report.h"
#include "engine/outputs/picks_csv.h"
#include "files/binary_file.h"
#include "league/league_file.h"
#include "support/csv_reader.h"
#include "support/generated_league.h"
#include "support/league_builder.h"
#include "support/report_lines.h"
#include "text/cp437.h"

namespace zandrel {

namespace {

// The options are added to the command line; draftType, weighting and order are what they must
// lead to, so a change to one needs the others changed with it.
struct ExportCase {
    const char* what;
    int teams;
    std::uint32_t seed;
    std::vector<std::string> options;
    std::string draftType;
    float weighting;
    std::vector<int> order;  // team at each draft position
};

class DraftExports : public ::testing::TestWithParam<ExportCase> {};

// --csv and --json read back as PICKS.CSV, PICKS.TXT and the league have the
// draft.
TEST_P(DraftExports, AgreeWithTheReportTheTableAndTheLeague) {
    const ExportCase& c = GetParam();
    TempDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), c.teams, c.seed);
    // With --output the drafted league is mock/GEN.LGE, while the two exports stay outside that
    // folder.
    std::vector<std::string> args = {gen.leaguePath,      "--default-profile",
                                     gen.profilePaths[0], "--output",
                                     dir.file("mock"),    "--csv",
                                     dir.file("o.csv"),   "--json",
                                     dir.file("o.json")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    std::ostringstream out, err;
    ASSERT_EQ(runDraftCommand(args, out, err), 0) << err.str();

    const std::string csv = readWholeFile(dir.file("o.csv"));
    EXPECT_EQ(csv, readWholeFile(dir.file("mock/PICKS.CSV")));
    const CsvRows rows = readCsv(csv);
    const std::vector<std::string> lines = pickLinesOf(readWholeFile(dir.file("mock/PICKS.TXT")));
    // The table has a header row, so three teams give 135 report lines and 136 rows. The loop
    // below indexes both by pick, hence an assertion that stops the test.
    ASSERT_EQ(rows.size(), lines.size() + 1);
    ASSERT_EQ(static_cast<int>(lines.size()), 45 * c.teams);

    const nlohmann::json doc = nlohmann::json::parse(readWholeFile(dir.file("o.json")));
    EXPECT_EQ(doc.at("league"), gen.leaguePath);
    EXPECT_EQ(doc.at("draft_type"), c.draftType);
    // Compared as floats, because 12.1f widened to double is about 12.10000038 and would not equal
    // a JSON 12.1.
    EXPECT_EQ(static_cast<float>(doc.at("weighting_factor").get<double>()), c.weighting);
    ASSERT_EQ(doc.at("teams").size(), static_cast<std::size_t>(c.teams));
    for (int t = 1; t <= c.teams; ++t) {
        const nlohmann::json& team = doc.at("teams").at(static_cast<std::size_t>(t - 1));
        EXPECT_EQ(team.at("team"), t);
        EXPECT_EQ(team.at("name"), "Team " + std::to_string(t));
        EXPECT_EQ(team.at("owner"), "computer");
        EXPECT_EQ(team.at("profile"), gen.profilePaths[0]);
        // Positions count from 1. With the order 3,1,4,2 team 1 must report position 2, as
        // order.at(1) is 1; a position outside the order makes at() throw.
        const int position = team.at("draft_position");
        EXPECT_EQ(c.order.at(static_cast<std::size_t>(position - 1)), t);
    }

    const nlohmann::json& picks = doc.at("picks");
    ASSERT_EQ(picks.size(), lines.size());
    // A multiset keeps a player drafted twice as two entries, so a duplicate pick is not hidden
    // from the comparison with the league.
    std::map<int, std::multiset<int>> drafted;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(std::string(c.what) + ", pick " + std::to_string(i + 1));
        const nlohmann::json& pick = picks.at(i);
        const std::vector<std::string>& row = rows.at(i + 1);
        // Equal sizes, with every column then looked up by name, mean a pick has no field that the
        // table lacks.
        ASSERT_EQ(pick.size(), rows[0].size());
        for (std::size_t k = 0; k < rows[0].size(); ++k) {
            const std::string& name = rows[0][k];
            const nlohmann::json& value = pick.at(name);
            if (name == "score")
                EXPECT_EQ(static_cast<float>(value.get<double>()), parseFloat(row[k]));
            else if (value.is_string())
                EXPECT_EQ(value.get<std::string>(), row[k]) << name;
            else
                EXPECT_EQ(std::to_string(value.get<int>()), row[k]) << name;
        }
        EXPECT_EQ(pick.at("pick"), static_cast<int>(i + 1));
        EXPECT_TRUE(pick.at("team_name").is_string() && pick.at("rank").is_number_integer());
        // The report line is in code page 437 and the JSON in UTF-8, so the line is converted
        // before it is compared with one rebuilt from the JSON fields.
        EXPECT_EQ(cp437ToUtf8(lines[i]), pickLine(pick.at("round"), pick.at("team_name"),
                                                  pick.at("first_name").get<std::string>() + " " +
                                                      pick.at("last_name").get<std::string>(),
                                                  pick.at("position")));
        drafted[pick.at("team")].insert(pick.at("player").get<int>());
    }
    // Round 1 and 2 follow the draft order, the second backwards in a snake.
    for (std::size_t p = 0; p < c.order.size(); ++p) {
        EXPECT_EQ(picks.at(p).at("team"), c.order[p]);
        // With four teams in a snake, p = 0 gives 3, so pick 5 belongs to the team that had pick
        // 4; in a standard draft it belongs to the team that had pick 1.
        const std::size_t second = c.draftType == "snake" ? c.order.size() - 1 - p : p;
        EXPECT_EQ(picks.at(c.order.size() + p).at("team"), c.order[second]);
    }
    NullProgress none;
    LeagueFile league;
    league.open(dir.file("mock/GEN.LGE"), none, 0);
    for (int t = 1; t <= c.teams; ++t) {
        TeamRecord record;
        league.readTeam(t, record);
        std::multiset<int> slots;
        // A slot of 0 is empty and skipped; the others hold the player number plus a bias, taken
        // off to match the JSON. Slot order does not count.
        for (int s = 1; s <= 45; ++s)
            if (record.slot(s) != 0) slots.insert(record.slot(s) - TeamLayout::kPlayerBias);
        EXPECT_EQ(slots, drafted[t]) << "team " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drafts, DraftExports,
    ::testing::Values(ExportCase{"three teams", 3, 5, {}, "standard", 100.0f, {1, 2, 3}},
                      ExportCase{"four teams, snake, an order",
                                 4,
                                 8,
                                 {"--snake", "--order", "3,1,4,2", "--weighting", "12.1"},
                                 "snake",
                                 12.1f,
                                 {3, 1, 4, 2}}));

TEST(DraftExportsRefused, AnExportThatCannotBeWrittenRefusesTheDraftBeforeAnyWrite) {
    TempDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), 2, 5);
    const std::string original = readWholeFile(gen.leaguePath);
    // One target lies in a folder that does not exist, the other is itself a folder.
    std::filesystem::create_directory(dir.file("taken"));
    for (const std::string option : {"--csv", "--json"}) {
        for (const std::string& target : {dir.file("no-such/o"), dir.file("taken")}) {
            std::ostringstream out, err;
            const int status = runDraftCommand(
                {gen.leaguePath, "--default-profile", gen.profilePaths[0], option, target}, out,
                err);
            EXPECT_EQ(status, 1) << option << " " << target;
            EXPECT_NE(err.str().find(target), std::string::npos) << err.str();
            // No --output is given, so this is the very file the draft would have changed.
            EXPECT_EQ(readWholeFile(gen.leaguePath), original);
            EXPECT_FALSE(fileExists(dir.file("GEN.BAK")));
        }
    }
}

}  // namespace

}  // namespace zandrel
