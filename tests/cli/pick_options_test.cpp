// The shell's words for who picks when: --type, --snake, --table, --swap and
// --keep, their refusals before anything is written, and the exports that
// show each pick with the team that made it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/base/pick_table_csv.h"
#include "cli/draft_command.h"
#include "cli/draft_result.h"
#include "cli/mock/mock_command.h"
#include "engine/draft/draft_refused.h"
#include "engine/picks/pick_table.h"
#include "files/binary_file.h"
#include "support/generated_league.h"
#include "support/league_builder.h"
#include "support/report_lines.h"

namespace zandrel {

namespace {

// Gives each test its own three-team league on disk and keeps the league file's first bytes, so
// that a refusal can be shown to have changed nothing.
class PickOptions : public ::testing::Test {
  protected:
    // These three depend on their order: members are initialised as declared, gen writes into dir,
    // and original reads the file gen has written.
    TempDir dir;
    generated::League gen = generated::writeLeague(dir.path(), 3, 5);
    std::string original = readWholeFile(gen.leaguePath);

    // Puts the league path and a default profile first, so a case spells out only the options it
    // is about.
    std::vector<std::string> with(std::vector<std::string> options) const {
        std::vector<std::string> args = {gen.leaguePath, "--default-profile", gen.profilePaths[0]};
        args.insert(args.end(), options.begin(), options.end());
        return args;
    }
    // True while the league file still has its first bytes and no backup, pick list or output
    // folder has appeared. A file a test writes itself, such as TABLE.CSV or a JSON report, is not
    // looked at.
    bool untouched() const {
        return readWholeFile(gen.leaguePath) == original && !fileExists(dir.file("GEN.BAK")) &&
               !fileExists(dir.file("PICKS.TXT")) && !fileExists(dir.file("PICKS.CSV")) &&
               !fileExists(dir.file("out"));
    }
    // Each call writes the same file name, so a second table in one test replaces the first.
    std::string tableFile(const std::string& text) const {
        const std::string path = dir.file("TABLE.CSV");
        writeBytes(path, text);
        return path;
    }
    // The settings of a three-team league in league order, for the engine's
    // own view of a table.
    static DraftSettings settings(DraftType type) {
        DraftSettings s;
        s.draftInfo.assign(4, TeamDraftInfo{});
        // Positions equal team numbers here, to match the league order that the command uses when
        // no positions are given.
        for (int t = 1; t <= 3; ++t) s.draftInfo[static_cast<std::size_t>(t)].draftPosition = t;
        s.draftType = type;
        return s;
    }
};

TEST_F(PickOptions, MalformedWordsExitWithTwo) {
    // A swap is round:team=round:team and a keeper is team=player@round; the cases drop a part,
    // put a letter where a number belongs or use a negative one. Naming the type twice is refused
    // in either order, and an option without its value is refused too.
    const std::vector<std::vector<std::string>> cases = {
        {"--type", "zigzag"},
        {"--type"},
        {"--snake", "--type", "standard"},
        {"--type", "third-round-reversal", "--snake"},
        {"--swap", "1:2"},
        {"--swap", "1:2=3"},
        {"--swap", "a:1=2:2"},
        {"--swap", "1:1=2:-2"},
        {"--keep", "1=2"},
        {"--keep", "1@3"},
        {"--keep", "x=1@2"},
        {"--keep", "1=5@"},
        {"--table", ""},
        {"--table"},
    };
    for (const auto& options : cases) {
        std::string shown;
        for (const auto& a : options) shown += a + " ";
        const Result r = draft(with(options));
        // Status 2 is for words that cannot be read. Words that read well but ask for an
        // impossible draft end with 1, as the next test checks.
        EXPECT_EQ(r.status, 2) << shown << r.err;
        EXPECT_NE(r.err.find("zandrel draft: "), std::string::npos) << shown;
        EXPECT_TRUE(untouched()) << shown;
    }
}

// Refused with the fault named and nothing written: not even the copy of a
// draft --output makes.
TEST_F(PickOptions, AnImpossibleTableSwapOrKeeperIsRefusedBeforeAnythingIsWritten) {
    // The options to add, and a piece of the error text that must name the fault.
    struct Case {
        std::vector<std::string> options;
        std::string named;
    };
    // Swaps apply in the order given: the first one hands team 1's round 1 pick to team 2, so a
    // second swap naming that pick finds team 1 without one. The list also writes TABLE.CSV as it
    // is built, while NONE.CSV is never created.
    const std::vector<Case> cases = {
        {{"--swap", "1:1=46:2"}, "Swap 1 Names Round 46; The Draft Has Rounds 1 To 45"},
        {{"--swap", "1:1=2:2", "--swap", "1:1=3:3"},
         "Swap 2 Names Round 1 Of Team 1, Which Holds No Pick In That Round"},
        {{"--swap", "1:2=3:2"}, "Swap 1 Exchanges Two Picks Of Team 2 With Each Other"},
        {{"--keep", "4=1@1"}, "Keeper 1 Names Team 4; The League Has Teams 1 To 3"},
        {{"--keep", "2=91@1"},
         "Keeper 1: Player 91 Is Not On The Roster Of Team 2 In The Template League"},
        {{"--keep", "2=91@1", "--output", dir.file("out")},
         "Keeper 1: Player 91 Is Not On The Roster Of Team 2 In The Template League"},
        {{"--keep", "1=3@1", "--keep", "2=3@2"},
         "Keeper 2 Names Player 3 Again; A Player Is Kept Once"},
        {{"--table", tableFile("round,team,pick\n1,1,1\n")},
         "Line 1 : The First Row Must Be round,pick,team"},
        {{"--table", dir.file("NONE.CSV")}, "NONE.CSV"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& a : c.options) shown += a + " ";
        const Result r = draft(with(c.options));
        EXPECT_EQ(r.status, 1) << shown << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << shown << r.err;
        EXPECT_TRUE(untouched()) << shown;
    }
}

TEST(PickTableCsv, NamesTheFirstBadRow) {
    const std::string header = "round,pick,team\r\n";
    // A complete table for two teams, in which pick p of a round belongs to team 3 - p: pick 1 to
    // team 2 and pick 2 to team 1. With the header that makes 91 lines.
    std::string full = header;
    for (int r = 1; r <= 45; ++r)
        for (int p = 1; p <= 2; ++p)
            full +=
                std::to_string(r) + "," + std::to_string(p) + "," + std::to_string(3 - p) + "\r\n";
    const auto table = parsePickTableCsv(full, "T.CSV", 2, 45);
    ASSERT_EQ(table.size(), 45u);
    EXPECT_EQ(table[0], (std::vector<int>{2, 1}));
    // Writing the table out and reading it back must give the same table, which ties the writer's
    // format to the parser's.
    EXPECT_EQ(parsePickTableCsv(pickTableCsv(table), "T.CSV", 2, 45), table);
    // Any order of rows, blanks around fields, a last line without its end.
    std::string reversed = "round, pick ,team";
    // Rows run from round 45 down to 1, and each starts with its line break, so the last line ends
    // without one.
    for (int r = 45; r >= 1; --r)
        for (int p = 2; p >= 1; --p)
            reversed +=
                "\n " + std::to_string(r) + "," + std::to_string(p) + ", " + std::to_string(3 - p);
    EXPECT_EQ(parsePickTableCsv(reversed, "T.CSV", 2, 45), table);

    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "The Pick Table T.CSV : The File Is Empty; Its First Row Must Be round,pick,team"},
        {header + "1,1\r\n",
         "The Pick Table T.CSV, Line 2 : A Row Holds Three Numbers: "
         "round,pick,team"},
        {header + "1,1,x\r\n",
         "The Pick Table T.CSV, Line 2 : A Row Holds Three Whole "
         "Numbers: round,pick,team"},
        {header + "\r\n1,1,1\r\n46,1,1\r\n",
         "The Pick Table T.CSV, Line 4 : Round 46; The Draft Has Rounds 1 To 45"},
        {header + "1,3,1\r\n", "The Pick Table T.CSV, Line 2 : Pick 3; A Round Has Picks 1 To 2"},
        {header + "1,1,0\r\n",
         "The Pick Table T.CSV, Line 2 : Team 0; The League Has Teams 1 To 2"},
        {header + "1,1,1\r\n1,1,2\r\n",
         "The Pick Table T.CSV, Line 3 : Round 1, Pick 1 Is Given Twice"},
        {full.substr(0, full.size() - 8) + "45,2,2\r\n",  // team 2 holds 46
         "The Pick Table T.CSV, Line 91 : Team 2 Holds More Than 45 Picks"},
        {full.substr(0, full.size() - 8), "The Pick Table T.CSV : No Row Gives Round 45, Pick 2"},
    };
    for (const Case& c : cases) {
        try {
            parsePickTableCsv(c.text, "T.CSV", 2, 45);
            // Reached only when the parser accepted the text. FAIL also leaves the test, so later
            // cases do not run after that.
            FAIL() << c.text;
        } catch (const DraftRefused& refused) {
            EXPECT_EQ(refused.reason(), DraftRefused::Reason::PickTableInvalid);
            // The whole text is compared: the message, a carriage return, then the fixed sentence
            // that the league is unchanged.
            EXPECT_EQ(std::string(refused.what()),
                      c.message + "\r" + DraftRefused::kLeagueUnchanged);
        }
    }
}

// Each pick with the team that made it, in table order, in PICKS.TXT,
// PICKS.CSV and the JSON; the JSON carries the table, swaps and keepers.
TEST_F(PickOptions, TheExportsShowTheTableTheSwapsAndTheKeepers) {
    // The second swap is written with an equals sign, to cover both ways of giving an option its
    // value.
    const std::vector<std::string> options = {"--type",          "third-round-reversal",
                                              "--swap",          "1:1=2:3",
                                              "--swap=3:2=40:1", "--keep",
                                              "2=50@1",          "--keep",
                                              "3=135@45"};
    std::vector<std::string> args = with(options);
    for (const std::string& word :
         std::vector<std::string>{"--output", dir.file("out"), "--json", dir.file("o.json")})
        args.push_back(word);
    const Result r = draft(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("(Third-Round Reversal,"), std::string::npos) << r.out;

    // The expected table comes from the engine itself, given the same type, swaps and keepers as
    // the command. A swap is a pair of {round, team}; a keeper is {team, player, round}, so 2=50@1
    // becomes {2, 50, 1}.
    DraftSettings s = settings(DraftType::ThirdRoundReversal);
    s.swaps = {{{1, 1}, {2, 3}}, {{3, 2}, {40, 1}}};
    s.keepers = {{2, 50, 1}, {3, 135, 45}};
    const PickTable table = PickTable::make(s);

    const std::vector<std::string> lines = pickLinesOf(readWholeFile(dir.file("out/PICKS.TXT")));
    const std::string csv = readWholeFile(dir.file("out/PICKS.CSV"));
    const nlohmann::json doc = nlohmann::json::parse(readWholeFile(dir.file("o.json")));
    const nlohmann::json& picks = doc.at("picks");
    // A team passes where nobody it accepts is left: the picks made are the
    // table's picks in its order, some left out, never a keeper's.
    ASSERT_EQ(picks.size(), lines.size());
    // Position in the expected table. It only moves forward, so a pick exported out of table order
    // finds no match and fails the bounds check below.
    std::size_t next = 0;
    int keepers = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Steps over the table's picks that were passed, until round and team both match. Each one
        // stepped over must have no keeper, since a kept player's pick is always made.
        while (next < table.picks().size() && (table.picks()[next].round != picks[i].at("round") ||
                                               table.picks()[next].team != picks[i].at("team")))
            ASSERT_EQ(table.picks()[next++].keeper, 0) << "a keeper's pick passed";
        ASSERT_LT(next, table.picks().size()) << "pick " << i + 1 << " is not in the table";
        // Moves past the matched entry, so that no two exported picks can claim the same place in
        // the table.
        const TablePick& at = table.picks()[next++];
        const std::string start =
            "Round  " + std::to_string(at.round) + " Team " + std::to_string(at.team) + " ";
        EXPECT_EQ(lines[i].rfind(start, 0), 0u) << lines[i];
        // Checked both ways: a keeper's pick must give Keeper as its reason, and no other pick
        // may.
        EXPECT_EQ(picks[i].at("reason") == "Keeper", at.keeper != 0) << "pick " << i + 1;
        if (at.keeper != 0) {
            EXPECT_EQ(picks[i].at("player"), at.keeper);
            ++keepers;
        }
    }
    // Without this count the loop would pass even if no keeper's pick had been compared.
    EXPECT_EQ(keepers, 2);
    EXPECT_EQ(csv.find(",Keeper\r\n") != std::string::npos, true);

    EXPECT_EQ(doc.at("draft_type"), "third-round-reversal");
    // The table was made from a draft type, not read from a file, and the export has to say so.
    EXPECT_EQ(doc.at("table_given"), false);
    const nlohmann::json& rows = doc.at("pick_table");
    ASSERT_EQ(rows.size(), 45u);
    // Goes through the table's entries, passed picks included, because pick_table shows the plan
    // and not what was drafted. Rounds and picks count from 1 but the JSON arrays from 0, so round
    // 2, pick 3 is at [1][2]. No keeper is 0 in the engine and null in the JSON.
    for (const TablePick& at : table.picks()) {
        const nlohmann::json& cell = rows.at(static_cast<std::size_t>(at.round - 1))
                                         .at(static_cast<std::size_t>(at.pick - 1));
        EXPECT_EQ(cell.at("team"), at.team);
        EXPECT_EQ(cell.at("slot"), at.slot);
        EXPECT_EQ(cell.at("swapped"), at.swapped());
        if (at.keeper == 0) {
            EXPECT_TRUE(cell.at("keeper").is_null());
        } else {
            EXPECT_EQ(cell.at("keeper"), at.keeper);
        }
    }
    // Array order counts, so the swaps must come out in the order they were given; the order of
    // keys within an object does not.
    EXPECT_EQ(doc.at("swaps"), nlohmann::json::parse(R"([
        {"first": {"round": 1, "team": 1}, "second": {"round": 2, "team": 3}},
        {"first": {"round": 3, "team": 2}, "second": {"round": 40, "team": 1}}])"));
    EXPECT_EQ(doc.at("keepers"), nlohmann::json::parse(R"([
        {"team": 2, "player": 50, "round": 1}, {"team": 3, "player": 135, "round": 45}])"));
}

// A table file that spells out what a type makes drafts that type's draft,
// and --snake is --type snake.
TEST_F(PickOptions, AGivenTableAndTheShortFormDraftAsTheTypesDo) {
    // Drafts into a folder of its own, so every call starts from the same unchanged league. It
    // returns the drafted league's bytes followed by the pick list, and one comparison covers
    // both.
    auto run = [&](const std::string& into, std::vector<std::string> options) {
        options.push_back("--output");
        options.push_back(dir.file(into));
        const Result r = draft(with(options));
        EXPECT_EQ(r.status, 0) << into << ": " << r.err;
        return readWholeFile(dir.file(into + "/GEN.LGE")) +
               readWholeFile(dir.file(into + "/PICKS.TXT"));
    };
    const std::string reversal = run("a", {"--type", "third-round-reversal"});
    const std::string given = run(
        "b",
        {"--table", tableFile(pickTableCsv(orderTable(settings(DraftType::ThirdRoundReversal))))});
    EXPECT_EQ(given, reversal);
    EXPECT_EQ(run("c", {"--snake"}), run("d", {"--type=snake"}));
    // Guards the equalities above: if the type had no effect on the draft, they would hold for no
    // reason.
    EXPECT_NE(run("e", {"--type", "standard"}), reversal);
}

TEST_F(PickOptions, MockDraftsKeepTheKeeperInEveryRun) {
    std::ostringstream out, err;
    const std::string json = dir.file("mock.json");
    // The swap gives team 3 the round 1 pick of team 1 for its own in round 2. Team 3 then has two
    // picks in round 1, and its keeper goes to the earlier one.
    const int status = runMockCommand(with({"--runs", "3", "--variance", "0.5", "--keep", "3=100@1",
                                            "--swap", "2:3=1:1", "--json", json}),
                                      out, err);
    ASSERT_EQ(status, 0) << err.str();
    const nlohmann::json doc = nlohmann::json::parse(readWholeFile(json));
    // The checks below run only on player 100's row, so a report without him would pass unnoticed
    // but for this flag.
    bool found = false;
    for (const nlohmann::json& row : doc.at("players")) {
        if (row.at("player") != 100) continue;
        found = true;
        // Drafted in all 3 runs, each time by team 3, hence a share of 3 / 3 = 1.0 despite the
        // variance.
        EXPECT_EQ(row.at("drafted"), 3);
        EXPECT_EQ(row.at("top_team"), 3);
        EXPECT_EQ(row.at("top_team_share"), 1.0);
        // Team 3's pick of round 1 is, after the swap, the first of the draft.
        EXPECT_EQ(row.at("min_pick"), 1);
        EXPECT_EQ(row.at("max_pick"), 1);
    }
    EXPECT_TRUE(found);
    // A mock draft must leave the league as it was and write no pick files, even when it succeeds.
    EXPECT_TRUE(untouched());
}

}  // namespace

}  // namespace zandrel
