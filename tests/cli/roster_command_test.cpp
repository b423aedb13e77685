/*
 * Runs the roster command inside the test process and checks its exit status and what it puts on
 * its two streams. A fixture writes a league of two teams and one player to a temporary directory
 * before each test, so a test may remove or add files there without touching the next. The tests
 * call the command through one helper that hands back the status and both texts together. The
 * expected listing is built from the same league and player files through the viewer's own listing
 * function, which ties the command's output to the viewer's.
 */
#include "cli/roster_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/commands.h"
#include "files/binary_file.h"
#include "league/league_file.h"
#include "league/league_siblings.h"
#include "league/player_file.h"
#include "league/roster_listing.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

struct Result {
    int status;
    std::string out, err;
};

// The arguments are the words after the command's name, so "roster" itself is not among them.
Result roster(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = runRosterCommand(args, out, err);
    return {status, out.str(), err.str()};
}

class RosterCommand : public ::testing::Test {
  protected:
    TempDir dir;
    std::string league;
    int able = 0;

    // Able sits in the Owls' first slot and in the Otters' second. The Otters' first slot is 0,
    // and their third names a record five past the one player written, so one team shows an empty
    // slot, a player and a record that does not exist. Both names begin with O, which the test of
    // partial names needs.
    void SetUp() override {
        LeagueBuilder b;
        able = b.addPlayer("Al", "Able", 0x0611, {1, 2, 3, 4, 5, 6, 7, 8},
                           {10, 20, 30, 40, 50, 60, 70, 100}, 2);
        b.addTeam("Owls", {slotFor(able)});
        b.addTeam("Otters", {0, slotFor(able), slotFor(able + 5)});
        league = b.writeTo(dir);
    }
};

TEST_F(RosterCommand, PrintsTheViewersListingOfTheTeamLineByLine) {
    const Result r = roster({league, "2"});
    ASSERT_EQ(r.status, kExitOk) << r.err;
    EXPECT_EQ(r.err, "");

    NullProgress quiet;
    LeagueFile file;
    file.open(league, quiet, 0);
    PlayerFile players;
    players.open(playerFilePathFor(league));
    // The viewer's lines, each rostered player's ending in his record
    // number (what --keep takes).
    std::string expected;
    const std::vector<std::string> viewer = rosterListingLines(file, players, 2);
    for (std::size_t i = 0; i < viewer.size(); ++i)
        expected += viewer[i] + (i == 6 ? "  record " + std::to_string(able) : "") + "\n";
    EXPECT_EQ(r.out, expected);

    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The comparison above would also pass if the shared listing function were wrong, so these
    // checks pin the text itself down.
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines[0].rfind("Team Roster For : Otters", 0), 0u);
    EXPECT_EQ(lines[5], kInvalidRosterSlot);
    EXPECT_EQ(lines[6].substr(0, 18), "Al            Able");
    // Taking the rest of the line from column 102 shows both where the suffix starts and that
    // nothing follows it.
    EXPECT_EQ(lines[6].substr(102), "  record " + std::to_string(able));
    // Beyond the end of the player file.
    EXPECT_EQ(lines[7], kInvalidRosterSlot);
}

// A team by its number, or by its name or a part of it as play's roster
// takes it: a whole name wins over names holding it.
TEST_F(RosterCommand, TakesATeamsNameOrAPartOfIt) {
    struct Case {
        std::string team;
        std::string heading;  // "" when refused
    };
    const Case cases[] = {
        {"1", "Owls"},     {"Owls", "Owls"},    {"owls", "Owls"},
        {"OTT", "Otters"}, {"tters", "Otters"}, {"O", ""},  // both
        {"Herons", ""},    {"2", "Otters"},
    };
    for (const Case& c : cases) {
        const Result r = roster({league, c.team});
        if (c.heading.empty()) {
            EXPECT_EQ(r.status, kExitUsage) << c.team;
            EXPECT_EQ(r.out, "");
            // A refusal has to quote the name as it was typed, whether it fits two teams, as "O"
            // does, or none, as "Herons" does.
            EXPECT_NE(r.err.find("named \"" + c.team + "\""), std::string::npos) << r.err;
            continue;
        }
        ASSERT_EQ(r.status, kExitOk) << c.team << r.err;
        EXPECT_EQ(r.out.rfind("Team Roster For : " + c.heading, 0), 0u) << c.team;
    }
}

TEST_F(RosterCommand, HelpAndBadUsage) {
    const Result help = roster({"--help"});
    EXPECT_EQ(help.status, kExitOk);
    EXPECT_NE(help.out.find("Usage: zandrel roster LEAGUE.LGE TEAM"), std::string::npos);

    // With two teams, "0" and "3" are the numbers just outside the range.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {league},
        {league, "0"},
        {league, "3"},
        {league, "-1"},
        {league, "1x"},
        {league, ""},
        {league, "1", "2"},
        {"--bogus", "1"},
    };
    for (const auto& args : cases) {
        const Result r = roster(args);
        EXPECT_EQ(r.status, kExitUsage) << ::testing::PrintToString(args);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("Usage:"), std::string::npos);
    }
}

TEST_F(RosterCommand, BadDataExitsWithOneAndTheDataLayersMessage) {
    const Result missing = roster({dir.file("NONE.LGE"), "1"});
    EXPECT_EQ(missing.status, kExitBadData);
    EXPECT_NE(missing.err.find(dir.file("NONE.LGE")), std::string::npos) << missing.err;

    writeBytes(dir.file("EMPTY.LGE"), "no team here");
    // The player file is there so that a missing one cannot be the reason for this failure.
    writeBytes(dir.file("EMPTY.PYR"), "");
    const Result noTeams = roster({dir.file("EMPTY.LGE"), "1"});
    EXPECT_EQ(noTeams.status, kExitBadData);
    EXPECT_NE(noTeams.err.find("Invalid League File"), std::string::npos) << noTeams.err;

    // The league file is still whole here, so the failure comes from the player file, and no part
    // of a listing may have been printed before it.
    std::filesystem::remove(dir.file("TEST.PYR"));
    const Result noPlayers = roster({league, "1"});
    EXPECT_EQ(noPlayers.status, kExitBadData);
    EXPECT_NE(noPlayers.err.find("TEST.PYR"), std::string::npos) << noPlayers.err;
    EXPECT_EQ(noPlayers.out, "");
}

TEST_F(RosterCommand, IsInTheCommandTable) {
    const CliCommand* command = findCliCommand("roster");
    ASSERT_NE(command, nullptr);
    // The table must lead to the very function the other tests call, or their results would say
    // nothing about the command as a user runs it.
    EXPECT_EQ(command->run, &runRosterCommand);
}

}  // namespace

}  // namespace zandrel
