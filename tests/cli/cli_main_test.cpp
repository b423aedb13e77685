/*
 * Drives the shell commands inside the test process and checks what a caller sees: the exit
 * status, standard output and standard error. An empty status means that no command took the words
 * and the windowed program is to read them, so those cases hand the same words on to its own
 * parsers. Status 0 is success, 1 a file that cannot be used, and 2 a command line that is
 * refused. The later tests build leagues and profiles in a temporary folder, run a command on them
 * and compare the printed rows or the files left on disk.
 */
#include "cli/cli_main.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "league/league_file.h"
#include "profiles/draft_profile.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

// Takes only the words after the program's name, as runZandrel puts "zandrel" in front itself.
CliRun run(std::vector<std::string> words) { return runZandrel(std::move(words)); }

// A closing newline adds no empty last line, so the size of the result is the number of rows
// printed.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Switches and one league file are the windowed program's; any other word
// that names no command is told, with exit status 2.
TEST(CliMain, LeavesTheWindowedProgramsCommandLineAloneAndRefusesOtherWords) {
    struct Case {
        std::vector<std::string> words;
        std::string league;  // what the windowed program is to load
    };
    // A number after a lone "/W" belongs to that switch, so "/W", "150" passes here while "150"
    // alone is refused below as an unknown command.
    const std::vector<Case> windowed = {
        {{}, ""},
        {{"/W150"}, ""},
        {{"/d", "/w75"}, ""},
        {{"/W", "150"}, ""},
        {{"/W", "12.5", "/D"}, ""},
        {{"SAMPLE.LGE"}, "SAMPLE.LGE"},
        {{"/W150", "demo/my.lge"}, "demo/my.lge"},
    };
    for (auto c : windowed) {
        CliRun result = run(c.words);
        EXPECT_FALSE(result.status.has_value()) << result.err;
        // Joining the two streams checks both at once: words left to the windowed program print
        // nothing at all.
        EXPECT_EQ(result.out + result.err, "");
        std::vector<std::string> argv = c.words;
        argv.insert(argv.begin(), "zandrel");
        // The pointers are taken only once argv is complete. The insert above moves the strings,
        // and a pointer taken before it could be left dangling. There is no closing null here, so
        // the parser has to stop at the count it is given.
        std::vector<char*> pointers;
        for (auto& word : argv) pointers.push_back(word.data());
        EXPECT_EQ(windowedLeagueWord(static_cast<int>(pointers.size()), pointers.data()), c.league);
    }
    // A command counts only as the first word: "teams" after "/W150" is refused like any unknown
    // word. Two leagues get a message that names both, in the order typed.
    const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
        {{"tems"}, "unknown command \"tems\""},
        {{"help"}, "unknown command \"help\""},
        {{"--nonsense"}, "unknown command \"--nonsense\""},
        {{"/W150", "teams"}, "unknown command \"teams\""},
        {{"150"}, "unknown command \"150\""},
        {{"A.LGE", "B.LGE"}, "one league at a time: A.LGE and B.LGE"},
    };
    for (const auto& [words, message] : refused) {
        CliRun result = run(words);
        // An empty status never equals 2, so words wrongly left to the windowed program fail here
        // too.
        EXPECT_EQ(result.status, 2) << words.back();
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("zandrel: " + message), std::string::npos) << result.err;
    }
    // A mistyped command names the nearest one; a word near none, none.
    const std::vector<std::pair<std::string, std::string>> near = {
        {"rooster", "roster"}, {"tems", "teams"}, {"rsoter", "roster"},
        {"MOCK", "mock"},      {"palY", "play"},  {"dratf", "draft"},
        {"150", ""},           {"help", ""},      {"zzzzzzzz", ""},
    };
    // Case does not count in the comparison: "palY" is matched to "play" although it differs in
    // case and has two letters swapped. The message still quotes the word as it was typed.
    for (const auto& [word, meant] : near) {
        CliRun result = run({word});
        EXPECT_EQ(result.status, 2) << word;
        // The suggestion follows the closing quote directly, as in: unknown command "tems"; did
        // you mean teams?
        const std::string said = "; did you mean ";
        if (meant.empty()) {
            EXPECT_EQ(result.err.find(said), std::string::npos) << result.err;
        } else {
            EXPECT_NE(result.err.find("unknown command \"" + word + "\"" + said + meant + "?"),
                      std::string::npos)
                << result.err;
        }
    }
}

// A seat is the windowed program's too: "--seat TEAM=USER" (or with its
// "="), its value never taken for a league or a command; one not of that
// form is refused with exit status 2 before any screen is drawn.
TEST(CliMain, SeatsAreTheWindowedProgramsAndRefusedWhenNotTeamAndUser) {
    struct Case {
        std::vector<std::string> words;
        std::string league;
        std::vector<std::pair<int, std::string>> seats;
    };
    // The first "=" after the team's number ends it, so "--seat=5=1001" is team 5 and user "1001".
    // In "3=x.lge" the user looks like a league file but stays a user, and no league is loaded.
    const std::vector<Case> windowed = {
        {{"--seat", "2=alice", "GEN.LGE"}, "GEN.LGE", {{2, "alice"}}},
        {{"--seat=5=1001", "--seat", "2=bob"}, "", {{5, "1001"}, {2, "bob"}}},
        {{"/W150", "--seat", "3=x.lge"}, "", {{3, "x.lge"}}},
    };
    for (auto c : windowed) {
        CliRun result = run(c.words);
        EXPECT_FALSE(result.status.has_value()) << result.err;
        EXPECT_EQ(result.out + result.err, "");
        std::vector<std::string> argv = c.words;
        argv.insert(argv.begin(), "zandrel");
        std::vector<char*> pointers;
        for (auto& word : argv) pointers.push_back(word.data());
        const int argc = static_cast<int>(pointers.size());
        EXPECT_EQ(windowedLeagueWord(argc, pointers.data()), c.league);
        // Copied into plain pairs so that the whole list, with its order, compares in one step
        // with the expected one.
        std::vector<std::pair<int, std::string>> seats;
        for (const WindowedSeat& seat : windowedSeats(argc, pointers.data()))
            seats.emplace_back(seat.team, seat.user);
        EXPECT_EQ(seats, c.seats) << c.words.front();
    }
    // Either side of the "=" may not be empty, the team must be a number, and a user with a space
    // or a control byte is refused.
    const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
        {{"--seat"}, "--seat"},
        {{"--seat", "alice"}, "alice"},
        {{"--seat", "=alice"}, "=alice"},
        {{"--seat", "2="}, "2="},
        {{"--seat", "two=alice"}, "two=alice"},
        {{"--seat", "2=al ice"}, "2=al ice"},
        {{"--seat", "2=al\x1b[2Jice"}, "[2Jice"},
        {{"--seat=", "GEN.LGE"}, "--seat"},
    };
    for (const auto& [words, shown] : refused) {
        CliRun result = run(words);
        EXPECT_EQ(result.status, 2) << words.back();
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("zandrel: --seat wants TEAM=USER"), std::string::npos)
            << result.err;
        // For the escape case only the tail "[2Jice" is looked for, because the byte before it is
        // printed as a glyph and not as typed.
        EXPECT_NE(result.err.find(shown), std::string::npos) << result.err;
        // What was typed is shown, its control bytes as glyphs.
        EXPECT_EQ(result.err.find('\x1b'), std::string::npos);
    }
}

TEST(CliMain, HelpAndVersionAnswerOnStandardOutput) {
    CliRun version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    // The whole output is compared, so a script can rely on one line with nothing before or after
    // it.
    EXPECT_EQ(version.out, std::string("zandrel ") + ZANDREL_VERSION + "\n");

    CliRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* command : {"sample", "teams", "profile"})
        EXPECT_NE(help.out.find(command), std::string::npos) << command;

    // Help is answered before the operands are checked: "teams" alone is a usage error with status
    // 2, but "teams --help" ends with 0 and leaves standard error empty.
    for (const char* command : {"sample", "teams", "profile"}) {
        CliRun own = run({command, "--help"});
        EXPECT_EQ(own.status, 0) << command;
        EXPECT_NE(own.out.find(std::string("zandrel ") + command), std::string::npos);
        EXPECT_EQ(own.err, "");
    }
}

// Every usage text fits a terminal of 80 columns.
TEST(CliMain, EveryHelpFitsEightyColumns) {
    std::vector<std::vector<std::string>> asks = {{"--help"}};
    // The commands are listed by hand, so a new one is measured only once it is added here.
    for (const char* command : {"sample", "teams", "roster", "profile", "draft", "mock", "play"})
        asks.push_back({command, "--help"});
    for (const auto& words : asks) {
        CliRun help = run(words);
        EXPECT_EQ(help.status, 0) << words[0];
        const std::vector<std::string> lines = linesOf(help.out);
        // Without this, a help text that printed nothing would pass the width check below.
        EXPECT_GT(lines.size(), 1u) << words[0];
        // The width is counted in bytes, which equals columns for plain ASCII text.
        for (const std::string& line : lines)
            EXPECT_LE(line.size(), 80u) << words[0] << ": " << line;
    }
}

TEST(CliMain, BadUsageExitsWithTwoAndExplainsOnStandardError) {
    // Covers a missing operand, one operand too many, and an option the command does not know.
    const std::vector<std::vector<std::string>> cases = {
        {"teams"},  {"teams", "a.LGE", "b.LGE"}, {"profile"}, {"profile", "-x"},
        {"sample"}, {"sample", "a", "b"},
    };
    for (const auto& words : cases) {
        CliRun result = run(words);
        EXPECT_EQ(result.status, 2) << words[0] << " with " << words.size() - 1 << " words";
        EXPECT_NE(result.err.find("Usage:"), std::string::npos);
        EXPECT_EQ(result.out, "");
    }
}

// The test framework makes a new fixture for each test, so no test finds the files of another.
class CliFilesTest : public ::testing::Test {
  protected:
    TempDir dir;
};

TEST_F(CliFilesTest, TeamsListsNumberNameAndRosteredPlayers) {
    LeagueBuilder builder;
    builder.addBytes("HEADER");
    // 0, 99 and negative slots name nobody.
    builder.addTeam("Harbor Owls", {100, 0, 101, 99, -5, 102});
    // A team without a name keeps its row and its number, with a count of 0.
    builder.addTeam("");
    std::string path = builder.writeTo(dir);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);  // listing never needs to write

    CliRun result = run({"teams", path});
    EXPECT_EQ(result.status, 0) << result.err;
    // Of the six slots only 100, 101 and 102 name a player, hence the 3. The rows are compared to
    // the last space, so a change of column width shows up here.
    EXPECT_EQ(linesOf(result.out), (std::vector<std::string>{"team  name              players",
                                                             "   1  Harbor Owls             3",
                                                             "   2                          0"}));
}

TEST_F(CliFilesTest, TeamsReportsBadLeaguesAndMissingFiles) {
    std::string invalid = dir.file("BAD.LGE");
    // The file can be read and is not empty, so it is its content that gets refused.
    writeBytes(invalid, std::string(500, 'x'));
    CliRun refused = run({"teams", invalid});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find(invalid + ": Invalid League File"), std::string::npos)
        << refused.err;

    std::string missing = dir.file("NONE.LGE");
    CliRun absent = run({"teams", missing});
    EXPECT_EQ(absent.status, 1);
    EXPECT_NE(absent.err.find(missing), std::string::npos);
    EXPECT_EQ(absent.out, "");

    // More teams than the screens hold can still be listed.
    LeagueBuilder many;
    // Built without a header or any players, as only the number of rows matters.
    for (int t = 1; t <= 30; ++t) many.addTeam("T" + std::to_string(t));
    CliRun listed = run({"teams", many.writeTo(dir, "MANY")});
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(linesOf(listed.out).size(), 31u);  // the header row and 30 teams
}

// Row n of the output is group n, since row 0 is the heading. Keys 1 to 8 print as AC to ST, so 5
// and 6 become HA and IN, and 9 prints as "--". Keys 0 and 12 have no such label and appear as
// numbers. Groups not set here, such as RB and S, show the values ProfileBuilder starts with.
TEST_F(CliFilesTest, ProfileShowsEveryGroupWithItsKeys) {
    std::string path = ProfileBuilder()
                           .group(1, 150, {5, 6, 9, 9, 9, 9, 9, 9}, 7)
                           .group(14, 250, {0, 12, 1, 2, 3, 4, 5, 6}, 11)
                           .writeTo(dir.file("TEST.DPR"));
    CliRun result = run({"profile", path});
    ASSERT_EQ(result.status, 0) << result.err;
    auto lines = linesOf(result.out);
    ASSERT_EQ(lines.size(), 15u);  // a heading and 14 groups
    EXPECT_EQ(lines[1], "QB      150  HA IN -- -- -- -- -- --            7");
    EXPECT_EQ(lines[2], "RB      100  AC AG DI EN HA IN SP ST            5");
    EXPECT_EQ(lines[13], "S       100  AC AG DI EN HA IN SP ST            5");
    // Values the editor cannot show are shown as they are stored.
    EXPECT_EQ(lines[14], "K/P     250  0  12 AC AG DI EN HA IN           11");
}

// A file of 480 bytes or more that is no profile: its values are not the
// small numbers of a profile, and it is refused instead of shown.
TEST_F(CliFilesTest, ProfileRefusesAFileThatIsNoProfile) {
    LeagueBuilder builder;
    builder.addBytes("HEADER");
    for (int t = 1; t <= 3; ++t) builder.addTeam("Team " + std::to_string(t), {100, 101});
    const std::string league = builder.writeTo(dir);
    // Zeros alone make a valid profile, as the end of this test shows, so the one value changed is
    // the sole cause of the refusal.
    std::string bigWeight(480, '\0');
    // Two bytes of 0x10 give 16 * 256 + 16 = 4112, whichever byte comes first.
    bigWeight[32] = '\x10';  // the weight of group RB: 4112
    bigWeight[33] = '\x10';
    std::string negativeKey(480, '\0');
    // Two bytes of 0xFF read as a signed 16-bit number are -1.
    negativeKey[4] = negativeKey[5] = '\xFF';  // key 2 of group QB: -1
    struct Case {
        std::string path, bytes, why;
    };
    const std::vector<Case> cases = {
        {league, "", "not a drafting profile"},
        {dir.file("WEIGHT.DPR"), bigWeight, "the weight of group RB is 4112"},
        {dir.file("KEY.DPR"), negativeKey, "key 2 of group QB is -1"},
    };
    for (const Case& c : cases) {
        // The league is already on disk, and its empty bytes keep it from being overwritten.
        if (!c.bytes.empty()) writeBytes(c.path, c.bytes);
        CliRun result = run({"profile", c.path});
        EXPECT_EQ(result.status, 1) << c.path;
        EXPECT_NE(result.err.find(c.path + ": not a drafting profile"), std::string::npos)
            << result.err;
        EXPECT_NE(result.err.find(c.why), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "") << c.path;
    }
    // A profile of zeros (never edited) is still one.
    writeBytes(dir.file("ZERO.DPR"), std::string(480, '\0'));
    EXPECT_EQ(run({"profile", dir.file("ZERO.DPR")}).status, 0);
}

TEST_F(CliFilesTest, ProfileRefusesAShortFileByName) {
    std::string path = dir.file("SHORT.DPR");
    // The same zeros at 480 bytes are accepted, so only the length is at fault here.
    writeBytes(path, std::string(100, '\0'));
    CliRun result = run({"profile", path});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(path), std::string::npos);
    EXPECT_EQ(result.out, "");
}

TEST_F(CliFilesTest, SampleCreatesItsDirectoryAndReplacesOldFiles) {
    // Neither "new" nor "demo" exists yet, so both levels have to be created.
    std::string target = dir.file("new/demo");
    CliRun first = run({"sample", target});
    ASSERT_EQ(first.status, 0) << first.err;
    std::string league = readWholeFile(target + "/SAMPLE.LGE");
    // Three bytes stand in for an old file, so a size of 480 after the second run proves that it
    // was replaced.
    writeBytes(target + "/DEFAULT.DPR", "old");
    CliRun second = run({"sample", target});
    ASSERT_EQ(second.status, 0) << second.err;
    // Two runs give the same league byte for byte, so the sample does not depend on when it is
    // made.
    EXPECT_EQ(readWholeFile(target + "/SAMPLE.LGE"), league);
    EXPECT_EQ(readWholeFile(target + "/DEFAULT.DPR").size(), 480u);
    EXPECT_EQ(readWholeFile(target + "/SAMPLE.PYR").size(), 28u * 45u * 51u);

    CliRun teams = run({"teams", target + "/SAMPLE.LGE"});
    EXPECT_EQ(linesOf(teams.out).size(), 29u);  // the header row and 28 teams

    // A plain file where the folder should go must stop the command, and its content must survive
    // the attempt.
    std::string plainFile = dir.file("plain");
    writeBytes(plainFile, "x");
    CliRun blocked = run({"sample", plainFile});
    EXPECT_EQ(blocked.status, 1);
    EXPECT_NE(blocked.err.find(plainFile), std::string::npos);
    EXPECT_EQ(readWholeFile(plainFile), "x");
}

}  // namespace

}  // namespace zandrel
