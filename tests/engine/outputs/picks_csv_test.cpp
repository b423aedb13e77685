/*
 * Checks the CSV of a draft's picks from both ends. Whole drafts are run on generated leagues, and
 * every row of the file they leave is held against the text report, the player file, the
 * evaluation and the rosters in the league file. Single rows are made from a hand-filled DraftPick
 * and compared byte for byte, then read back and written again. The reader is also given broken
 * texts, which it must refuse. The whole drafts ask the run for team names and pool records after
 * it has ended, so it has to outlive the comparison.
 */
#include "engine/outputs/picks_csv.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <map>
#include <set>

#include "engine/outputs/pick_report.h"
#include "engine/pool/pool_entry.h"
#include "engine/room/pick_source.h"
#include "engine/run/draft_run.h"
#include "files/binary_file.h"
#include "league/player_file.h"
#include "support/csv_reader.h"
#include "support/generated_league.h"
#include "support/league_builder.h"
#include "support/report_lines.h"
#include "text/cp437.h"
#include "text/csv_row.h"
#include "text/number_format.h"

namespace zandrel {

namespace {

// Every other turn of a human team picks by hand the last player of the
// recommendation's position left in the pool, the others follow the profile.
class AlternatingPicks : public PickSource {
  public:
    // Rounds count from 1, so 0 means the draft is played to its end.
    int quitInRound = 0;
    std::vector<std::string> followedAdvice;  // the reasons handed with followed turns
    // Odd rounds follow the profile and even rounds pick by hand, so two rounds already give both
    // kinds of reason. The quit is looked at first: in the round of the quit no advice is noted,
    // as no pick will carry it.
    PickAnswer choosePick(const HumanTurn& turn) override {
        if (turn.round == quitInRound) return PickAnswer::quitDraft();
        if (turn.round % 2 == 1) {
            followedAdvice.push_back(turn.recommendationReason);
            return PickAnswer::followProfile();
        }
        const TakenTable& taken = turn.pool->taken;
        const std::int16_t position = taken.positionOf(turn.recommendedPlayer);
        // Entries count from 1 up to size(), and going down from the end finds the last free
        // player of the position. That keeps the pick within the recommended position while
        // usually differing from the recommendation, which the profile would have taken.
        for (int i = taken.size(); i >= 1; --i) {
            const int player = taken.entry(i).player;
            if (!taken.isTaken(player) && taken.positionOf(player) == position)
                return PickAnswer::choose(player);
        }
        return PickAnswer::followProfile();
    }
};

struct CsvCase {
    const char* what;
    int teams;
    std::uint32_t seed;
    DraftType type;
    // Team numbers, from 1; the teams not listed are left to the computer.
    std::vector<int> humans;
    // 0 for a draft that must finish; otherwise the test expects the run to report a quit.
    int quitInRound;
};

// A comma and a quote in a team name, a code page 437 letter in a surname:
// the quoting and the conversion both show.
void giveAwkwardNames(const generated::League& gen) {
    std::string league = readWholeFile(gen.leaguePath);
    const std::size_t at = league.find("Team 1");
    // Both texts are six bytes long, so nothing after the name moves in a file whose fields are
    // found by their offset.
    league.replace(at, 6, "T\"1, A");
    writeBytes(gen.leaguePath, league);
    std::string players = readWholeFile(gen.playerPath);
    const char surname[] = "M\x81ller,\"Jr\"";
    // Goes to the first record of the file, as the offset is taken from the file's start. sizeof
    // counts the closing NUL, 12 bytes in all, so the new name ends there whatever the old one
    // left behind it.
    std::memcpy(players.data() + PlayerLayout::kLastNameOffset, surname, sizeof surname);
    writeBytes(gen.playerPath, players);
}

class PicksCsvTest : public ::testing::TestWithParam<CsvCase> {};

// Each row is proved against sources other than the CSV writer, so an error in the writer cannot
// confirm itself. A draft that was quit goes through the same checks for the picks it made.
TEST_P(PicksCsvTest, ReadsBackAsTheReportTheLeagueAndTheEvaluationHoldThem) {
    const CsvCase& c = GetParam();
    TempDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), c.teams, c.seed);
    // Done before the files are opened, so that the draft reads the changed names.
    giveAwkwardNames(gen);
    NullProgress none;
    generated::OpenFiles files(gen);
    DraftSettings settings;
    // One entry more than there are teams, since entry 0 is not a team's.
    settings.draftInfo.assign(static_cast<std::size_t>(c.teams) + 1, TeamDraftInfo{});
    for (int t = 1; t <= c.teams; ++t) {
        auto& info = settings.draftInfo[static_cast<std::size_t>(t)];
        // The remainder goes round the list of profiles, so any number of teams finds one.
        info.profilePath = gen.profilePaths[static_cast<std::size_t>(t) % gen.profilePaths.size()];
        // Draft positions in reverse of the team numbers.
        info.draftPosition = c.teams + 1 - t;
    }
    for (int t : c.humans) settings.draftInfo[static_cast<std::size_t>(t)].owner = Owner::Human;
    settings.draftType = c.type;
    settings.workingDirectory = dir.path();
    DraftObserver quiet;
    AlternatingPicks humans;
    humans.quitInRound = c.quitInRound;
    DraftRun run(files.league, files.players, settings, quiet, none, &humans);
    const bool quit = run.run() == DraftOutcome::Quit;
    // The run must end in a quit exactly when the case asks for one; otherwise the rest would
    // check the wrong kind of draft.
    ASSERT_EQ(quit, c.quitInRound != 0);

    const CsvRows rows = readCsv(readWholeFile(dir.file("PICKS.CSV")));
    ASSERT_FALSE(rows.empty());
    ASSERT_EQ(rows[0], picksCsvColumns());
    std::map<std::string, std::size_t> column;
    // Fields are looked up by the names in the header row, and at() throws for a name that is
    // missing instead of reading a neighbouring column.
    for (std::size_t i = 0; i < rows[0].size(); ++i) column[rows[0][i]] = i;
    const std::vector<std::string> lines = pickLinesOf(readWholeFile(dir.file("PICKS.TXT")));
    // One row is the header, which the report's pick lines do not have; this also makes lines[i -
    // 1] valid below.
    ASSERT_EQ(rows.size() - 1, lines.size());
    ASSERT_EQ(static_cast<int>(lines.size()), run.picksMade());

    PlayerFile check;
    // A second reading of the player file from disk, apart from the one the draft worked with.
    check.open(gen.playerPath);
    // Multisets, so that a player drafted twice, or standing twice in a roster, shows as a
    // difference.
    std::map<int, std::multiset<int>> drafted;  // by team
    std::set<std::string> reasonStarts;
    std::vector<std::string> followed;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const std::vector<std::string>& row = rows[i];
        SCOPED_TRACE(c.what + std::string(", pick ") + std::to_string(i));
        ASSERT_EQ(row.size(), rows[0].size());
        auto field = [&](const char* name) { return row.at(column.at(name)); };
        auto number = [&](const char* name) { return std::stoi(field(name)); };
        // Row 0 is the header, so the row's index is the pick's number, and the numbers run from 1
        // without a gap.
        EXPECT_EQ(number("pick"), static_cast<int>(i));
        const int team = number("team");
        // Checked with ASSERT because the number is used as an index right after.
        ASSERT_GE(team, 1);
        ASSERT_LE(team, c.teams);
        EXPECT_EQ(field("team_name"), cp437ToUtf8(run.teamName(team)));
        const bool human = settings.draftInfo[static_cast<std::size_t>(team)].isHuman();
        EXPECT_EQ(field("owner"), human ? "human" : "computer");
        // The report is in code page 437 and the CSV in UTF-8, so the report's line is converted
        // and then compared with one built from the CSV's fields.
        EXPECT_EQ(cp437ToUtf8(lines[i - 1]),
                  pickLine(number("round"), field("team_name"),
                           field("first_name") + " " + field("last_name"), field("position")));
        // The player file's record.
        const int player = number("player");
        PlayerRecord record;
        check.readPlayer(player, record);
        EXPECT_EQ(number("years"), record.years());
        const char* ratings[] = {"AC", "AG", "DI", "EN", "HA", "IN", "SP", "ST"};
        // The record counts its ratings from 1 and the array of names from 0.
        for (int a = 1; a <= 8; ++a) EXPECT_EQ(number(ratings[a - 1]), record.actual(a));
        // The picking team's block: his place and his score there.
        const int rank = number("rank");
        // The place is looked up in the evaluation next, so it must lie within the pool, which
        // counts from 1.
        ASSERT_GE(rank, 1);
        ASSERT_LE(rank, run.evaluation().poolCount());
        const std::uint8_t* entry = run.evaluation().record(team, rank);
        EXPECT_EQ(poolEntryPlayer(entry), player);
        const float score = parseFloat(field("score"));
        // Compared without a tolerance: the text in the file must give back the very float the
        // pool entry holds. The next check adds that it is the shortest such text.
        EXPECT_EQ(score, decodePoolEntry(entry).score);
        EXPECT_EQ(field("score"), shortestText(score));
        const std::string reason = field("reason");
        // Cuts the reason at its first colon or, without one, at its first comma: "Profile pick:
        // ranked 4th, score 1.25." gives "Profile pick", and "Hand pick, in place of ..." gives
        // "Hand pick".
        reasonStarts.insert(reason.substr(
            0, reason.find(':') == std::string::npos ? reason.find(',') : reason.find(':')));
        // The place and score told in the reason must be those of the row's own columns, as in ":
        // ranked 4th, score 1.25". A reason of neither kind has to be a hand pick.
        if (reason.rfind("Profile pick: ", 0) == 0 ||
            reason.rfind("Followed the profile: ", 0) == 0)
            EXPECT_NE(reason.find(": ranked " + ordinal(rank) + ", score " + field("score")),
                      std::string::npos)
                << reason;
        else
            EXPECT_EQ(reason.rfind("Hand pick", 0), 0u) << reason;
        // Holds in both directions: a computer's pick always begins with "Profile pick" and a
        // human's never does.
        EXPECT_EQ(human, reason.rfind("Profile pick", 0) != 0) << reason;
        if (reason.rfind("Followed the profile: ", 0) == 0)
            followed.push_back("Profile pick: " + reason.substr(22));
        drafted[team].insert(player);
    }
    // The screen's advice is the account the pick then carries.
    EXPECT_EQ(followed, humans.followedAdvice);
    // Every roster as the league holds it now is the team's picks, whatever
    // order the depth chart put them in.
    LeagueFile after;
    // Opened anew, so the rosters come from what the draft wrote to disk.
    after.open(gen.leaguePath, none, 0);
    for (int t = 1; t <= c.teams; ++t) {
        TeamRecord record;
        after.readTeam(t, record);
        std::multiset<int> slots;
        // A slot of 0 is empty, as many are after a quit, and is left out. The others hold the
        // player's number plus a bias, which is taken off to compare with the numbers in the CSV.
        for (int s = 1; s <= DraftRun::kRounds; ++s)
            if (record.slot(s) != 0) slots.insert(record.slot(s) - TeamLayout::kPlayerBias);
        EXPECT_EQ(slots, drafted[t]) << c.what << ", team " << t;
    }
    // Makes sure both ways of answering took place, or the checks on reasons could pass without
    // having seen one of them. The human who quits in round 5 has by then followed in rounds 1 and
    // 3 and chosen in 2 and 4.
    if (!c.humans.empty()) {
        EXPECT_EQ(reasonStarts.count("Hand pick"), 1u);
        EXPECT_EQ(reasonStarts.count("Followed the profile"), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drafts, PicksCsvTest,
    ::testing::Values(CsvCase{"three teams, standard", 3, 7, DraftType::Standard, {}, 0},
                      CsvCase{"four teams, snake", 4, 11, DraftType::Snake, {}, 0},
                      CsvCase{"a human team", 2, 5, DraftType::Standard, {2}, 0},
                      CsvCase{"a human who quits", 3, 9, DraftType::Snake, {1}, 5}));

// A name field of a player record: the bytes given, NUL after them when
// they are shorter than the field.
void setName(PlayerRecord& record, int offset, const std::string& bytes) {
    // Writes the full width of the field, so no byte of an earlier name survives: "" after "Smith"
    // leaves an empty name. Bytes beyond the field are cut off.
    for (int k = 0; k < PlayerLayout::kNameSize; ++k)
        record.bytes[static_cast<std::size_t>(offset + k)] =
            k < static_cast<int>(bytes.size()) ? static_cast<std::uint8_t>(bytes[k]) : 0;
}

struct RowCase {
    const char* what;
    // A plain function pointer, which a lambda without captures converts to. It changes the
    // ready-filled pick, so a case states only what differs from the plain row.
    void (*change)(DraftPick&);
    std::string row;  // without its CR LF
};

// GoogleTest finds this by the argument's type and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.what; }

class PicksCsvRow : public ::testing::TestWithParam<RowCase> {};

// The bytes of one row for awkward names, reasons and numbers: quotes where
// a comma or a quote needs them (control bytes become glyphs first, so a CR
// or LF byte of a name never does), UTF-8 glyphs for the code page's bytes,
// the shortest text of the score.
TEST_P(PicksCsvRow, HoldsExactlyTheseBytes) {
    const RowCase& c = GetParam();
    DraftPick pick;
    pick.round = 3;
    pick.number = 17;
    pick.team = 5;
    pick.teamName = "Owls";
    pick.player = 123;
    setName(pick.record, PlayerLayout::kFirstNameOffset, "Joe");
    setName(pick.record, PlayerLayout::kLastNameOffset, "Smith");
    pick.shortLabel = "QB";
    pick.years = 4;
    // In the order of the header's columns AC to ST; the values differ, so two exchanged ratings
    // would show.
    pick.ratings = {10, 20, 30, 40, 50, 60, 70, 99};
    pick.score = 1.25f;
    pick.rank = 4;
    pick.reason = "Profile pick: ranked 4th, score 1.25.";
    c.change(pick);
    // Written out here instead of taken from picksCsvColumns(), so that a renamed or moved column
    // fails the test.
    const std::string header =
        "round,pick,team,team_name,owner,player,first_name,last_name,position,years,AC,AG,DI,EN,"
        "HA,IN,SP,ST,score,rank,reason\r\n";
    EXPECT_EQ(picksCsv({pick}), header + c.row + "\r\n");
    // With two picks the header still comes once, and each row ends with its own CR LF.
    EXPECT_EQ(picksCsv({pick, pick}), header + c.row + "\r\n" + c.row + "\r\n");
    // Read back, field for field: written again, the same row.
    const std::vector<std::vector<std::string>> rows = readPicksCsv(picksCsv({pick, pick}));
    // readPicksCsv gives back the rows without the header, two for two picks.
    ASSERT_EQ(rows.size(), 2u);
    for (const std::vector<std::string>& row : rows) {
        std::string again;
        appendCsvRow(again, row);
        EXPECT_EQ(again, c.row + "\r\n");
    }
}

// Starts from one good file and breaks it in one way after another; the good file and the bare
// header are read at the end to show that the refusals come from the damage.
TEST(PicksCsvRead, RefusesWhatIsNotAPicksFile) {
    DraftPick pick;
    pick.teamName = "Owls";
    const std::string good = picksCsv({pick});
    const std::string header = good.substr(0, good.find("\r\n") + 2);
    // In turn: no text at all, a header with too few columns, a last row without its CR LF, a row
    // with too few fields, a quote opened and never closed, a lone LF in an unquoted field, and a
    // quote in the middle of an unquoted field.
    const std::vector<std::string> bad = {
        "",
        "round,pick\r\n",
        good.substr(0, good.size() - 2),
        header + "1,2,3\r\n",
        header + "\"open" + good.substr(header.size()),
        good + "a\nb\r\n",
        good + "x\"y" + good.substr(header.size()),
    };
    for (const std::string& text : bad)
        EXPECT_THROW(readPicksCsv(text), std::invalid_argument) << text;
    // A header without rows is a valid file of no picks, not an error.
    EXPECT_EQ(readPicksCsv(header).size(), 0u);
    EXPECT_EQ(readPicksCsv(good).size(), 1u);
}

// Each case names its change to the base pick and the row expected. The scores cover the sign, the
// smallest and largest floats and minus zero, which keeps its sign as "-0"; the reason still says
// 1.25 in them, as it is a text of its own and not made from the score.
INSTANTIATE_TEST_SUITE_P(
    Bytes, PicksCsvRow,
    ::testing::Values(
        RowCase{"plain", [](DraftPick&) {},
                "3,17,5,Owls,computer,123,Joe,Smith,QB,4,10,20,30,40,50,60,70,99,1.25,4,"
                "\"Profile pick: ranked 4th, score 1.25.\""},
        RowCase{"a quote and a comma in the team name, a quote in a surname",
                [](DraftPick& p) {
                    // The comma or the quote puts the field in quotes, and a quote inside is
                    // doubled: O"Neil" becomes "O""Neil""".
                    p.teamName = "T\"1, A";
                    setName(p.record, PlayerLayout::kLastNameOffset, "O\"Neil\"");
                },
                "3,17,5,\"T\"\"1, A\",computer,123,Joe,\"O\"\"Neil\"\"\",QB,4,10,20,30,40,50,60,70,"
                "99,1.25,4,\"Profile pick: ranked 4th, score 1.25.\""},
        RowCase{"code page 437 letters",
                [](DraftPick& p) {
                    p.teamName = "\xE1\xE0 \xFF";
                    setName(p.record, PlayerLayout::kLastNameOffset, "M\x81ller");
                },
                "3,17,5,\u00DF\u03B1 \u00A0,computer,123,Joe,M\u00FCller,QB,4,10,20,30,40,50,60,70,"
                "99,1.25,4,\"Profile pick: ranked 4th, score 1.25.\""},
        RowCase{"control bytes show as glyphs and need no quotes",
                [](DraftPick& p) {
                    // The length is given because a NUL stands inside the text and would otherwise
                    // end it. In a team name that NUL shows as a blank, whereas in a player's name
                    // it ends the field.
                    p.teamName = std::string("A\x1B[2J\x7F\0B", 8);
                    // CR and LF become glyphs before the quoting is decided, so the row stays on
                    // one line without quotes.
                    setName(p.record, PlayerLayout::kFirstNameOffset, "\x01\r\n\x07");
                },
                "3,17,5,A\u2190[2J\u2302 B,computer,123,\u263A\u266A\u25D9\u2022,Smith,QB,4,10,20,"
                "30,40,50,60,70,99,1.25,4,\"Profile pick: ranked 4th, score 1.25.\""},
        RowCase{"names end at a NUL or the field's end, without trailing blanks",
                [](DraftPick& p) {
                    // Nine bytes with a NUL after the two blanks: what follows the NUL is dropped
                    // and then the blanks, leaving "Al".
                    setName(p.record, PlayerLayout::kFirstNameOffset, std::string("Al  \0Bert", 9));
                    // Thirteen bytes fill the field with no room for a NUL, so the reader has to
                    // stop at the field's width.
                    setName(p.record, PlayerLayout::kLastNameOffset, "Thirteen Char");
                },
                "3,17,5,Owls,computer,123,Al,Thirteen Char,QB,4,10,20,30,40,50,60,70,99,1.25,4,"
                "\"Profile pick: ranked 4th, score 1.25.\""},
        RowCase{"empty texts",
                [](DraftPick& p) {
                    p.teamName.clear();
                    // A name of blanks alone comes out empty, just like one with no bytes; empty
                    // fields get no quotes, and the row ends with the comma before the empty
                    // reason.
                    setName(p.record, PlayerLayout::kFirstNameOffset, "   ");
                    setName(p.record, PlayerLayout::kLastNameOffset, "");
                    p.shortLabel.clear();
                    p.reason.clear();
                },
                "3,17,5,,computer,123,,,,4,10,20,30,40,50,60,70,99,1.25,4,"},
        RowCase{"a human's hand pick with a quote and a code page 437 letter in its reason",
                [](DraftPick& p) {
                    p.humanOwned = true;
                    // A place of 0 is written as it stands, not left blank.
                    p.rank = 0;
                    p.reason = "Hand pick, in place of the recommended Jo\"e M\x81ller QB.";
                },
                "3,17,5,Owls,human,123,Joe,Smith,QB,4,10,20,30,40,50,60,70,99,1.25,0,"
                "\"Hand pick, in place of the recommended Jo\"\"e M\u00FCller QB.\""},
        RowCase{"a reason with neither comma nor quote",
                [](DraftPick& p) { p.reason = "Kept\r\x01"; },
                "3,17,5,Owls,computer,123,Joe,Smith,QB,4,10,20,30,40,50,60,70,99,1.25,4,"
                "Kept\u266A\u263A"},
        RowCase{"a negative score", [](DraftPick& p) { p.score = -0.5f; },
                "3,17,5,Owls,computer,123,Joe,Smith,QB,4,10,20,30,40,50,60,70,99,-0.5,4,"
                "\"Profile pick: ranked 4th, score 1.25.\""},
        RowCase{"the smallest score", [](DraftPick& p) { p.score = 1e-45f; },
                "3,17,5,Owls,computer,123,Joe,Smith,QB,4,10,20,30,40,50,60,70,99,1e-45,4,"
                "\"Profile pick: ranked 4th, score 1.25.\""},
        RowCase{"minus zero", [](DraftPick& p) { p.score = -0.0f; },
                "3,17,5,Owls,computer,123,Joe,Smith,QB,4,10,20,30,40,50,60,70,99,-0,4,"
                "\"Profile pick: ranked 4th, score 1.25.\""},
        RowCase{"a score of nine digits", [](DraftPick& p) { p.score = 1.0f / 3.0f; },
                "3,17,5,Owls,computer,123,Joe,Smith,QB,4,10,20,30,40,50,60,70,99,0.33333334,4,"
                "\"Profile pick: ranked 4th, score 1.25.\""},
        RowCase{"the largest numbers of a draft",
                [](DraftPick& p) {
                    p.round = 45;
                    // 45 rounds of 111 teams make 45 x 111 = 4995 picks, which is also the last
                    // place in a pool of that size.
                    p.number = 4995;
                    p.team = 111;
                    p.player = 32767;
                    p.years = 255;
                    p.ratings = {0, 255, 1, 9, 10, 99, 100, 254};
                    p.score = 3.4028235e38f;
                    p.rank = 4995;
                },
                "45,4995,111,Owls,computer,32767,Joe,Smith,QB,255,0,255,1,9,10,99,100,254,"
                "3.4028235e+38,4995,\"Profile pick: ranked 4th, score 1.25.\""}));

// A draft without picks still gives the header and its CR LF, so the file is never empty and
// readers find the columns.
TEST(PicksCsv, WithoutPicksIsTheHeaderRow) {
    std::string header;
    // The comma goes before each name except the first, when the header is still empty.
    for (const std::string& column : picksCsvColumns())
        header += (header.empty() ? "" : ",") + column;
    EXPECT_EQ(picksCsv({}), header + "\r\n");
}

TEST(PicksCsv, QuotesOnlyTheFieldsThatNeedIt) {
    DraftPick pick;
    pick.teamName = "Plain";
    pick.reason = "He said \"go\", twice";
    pick.shortLabel = "QB";
    const std::string text = picksCsv({pick});
    // Skips the header and its CR LF, so the searches below cannot match in the column names.
    const std::string row = text.substr(text.find("\r\n") + 2);
    EXPECT_NE(row.find(",Plain,"), std::string::npos) << row;
    // The CR LF in the searched text also proves that the reason is the last field of the row.
    EXPECT_NE(row.find(",\"He said \"\"go\"\", twice\"\r\n"), std::string::npos) << row;
    // readCsv keeps the header as row 0, so the pick is at 1; its last field must come back
    // without the outer quotes and with the doubled ones made single.
    EXPECT_EQ(readCsv(text).at(1).back(), pick.reason);
}

}  // namespace

}  // namespace zandrel
