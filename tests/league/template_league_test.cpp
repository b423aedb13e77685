/*
 * Loads a template league from real files in a temporary directory, once complete and once without
 * its player file, and checks that a refused load leaves the object empty.
 */
#include "league/template_league.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/league_builder.h"
#include "support/recording_progress.h"

namespace zandrel {

namespace {

TEST(TemplateLeague, LoadsTheLeagueItsPlayersAndTheTeamNames) {
    TempDir dir;
    LeagueBuilder builder;
    int qb = builder.addPlayer(0x0000);
    // Three bytes ahead of the first team, so the loader has to find the records rather than
    // assume they start at byte 0.
    builder.addBytes("HDR");
    builder.addTeam("Harbor Owls", {slotFor(qb)});
    builder.addTeam("Mesa Comets");
    RecordingProgress progress;
    TemplateLeague loaded;
    loaded.load(builder.writeTo(dir), progress, kMaxScreenTeams);

    ASSERT_TRUE(loaded.isLoaded());
    EXPECT_EQ(loaded.league.teamCount(), 2);
    // Entry 0 is an empty filler, which lets a team number counted from 1 serve directly as the
    // index.
    EXPECT_EQ(loaded.teamNames, (std::vector<std::string>{"", "Harbor Owls", "Mesa Comets"}));
    EXPECT_EQ(loaded.players.recordCount(), 1);
    EXPECT_EQ(progress.calls.front(), "begin Loading Template League");
    EXPECT_EQ(progress.calls.back(), "end");
}

TEST(TemplateLeague, RefusesALeagueWithoutItsPlayerFileAndNamesIt) {
    TempDir dir;
    LeagueBuilder builder;
    builder.addTeam("Harbor Owls");
    std::string league = builder.writeTo(dir);
    std::string players = dir.file("TEST.PYR");
    // Must succeed, or the load below would find a complete league and the test would prove
    // nothing.
    ASSERT_EQ(::unlink(players.c_str()), 0);

    TemplateLeague loaded;
    NullProgress progress;
    try {
        loaded.load(league, progress, kMaxScreenTeams);
        ADD_FAILURE() << "loaded without players";
    } catch (const LeagueRefused& error) {
        EXPECT_NE(std::string(error.what()).find(players), std::string::npos) << error.what();
    }
    // A refusal must leave no half-loaded state: no open player file, no team names, and the
    // league file on disk unchanged.
    EXPECT_FALSE(loaded.isLoaded());
    EXPECT_FALSE(loaded.players.isOpen());
    EXPECT_TRUE(loaded.teamNames.empty());
    EXPECT_EQ(readWholeFile(league), builder.leagueBytes());
}

}  // namespace

}  // namespace zandrel
