/*
 * Checks that the generated sample league, player file and draft profile are usable by the
 * program's own readers. The fixture generates the sample, writes its league and player bytes to a
 * temporary directory and loads them back as a template league. The tests then look at the file
 * layout, the rosters and the profile settings through that loaded copy or the raw bytes.
 */
#include "cli/sample_league.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "league/positions.h"
#include "league/template_league.h"
#include "profiles/draft_profile.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

// What every team must be able to draft in its first 34 picks, by category.
constexpr std::array<int, 11> kQuota{0, 2, 3, 5, 1, 5, 4, 5, 7, 1, 1};

class SampleLeagueTest : public ::testing::Test {
  protected:
    // Both files must be on disk before the load, and they share a base name because only the
    // league path is passed.
    void SetUp() override {
        sample = makeSampleLeague();
        writeBytes(dir.file("SAMPLE.LGE"), sample.league);
        writeBytes(dir.file("SAMPLE.PYR"), sample.players);
        NullProgress progress;
        loaded.load(dir.file("SAMPLE.LGE"), progress, kMaxScreenTeams);
    }
    TempDir dir;
    SampleLeague sample;
    TemplateLeague loaded;
};

TEST_F(SampleLeagueTest, IsABelievableLeagueFile) {
    EXPECT_EQ(loaded.league.teamCount(), 28);
    EXPECT_LT(sample.league.size(), 32768u);
    EXPECT_GT(loaded.league.teamOffset(1), 1) << "a header comes first";
    int last = loaded.league.teamOffset(28);
    // Offsets count from 1, so a 294-byte record starting at last ends after last - 1 + 294 bytes.
    // A record at offset 1 would end at byte 294. The strict comparison demands at least one byte
    // more.
    EXPECT_GT(sample.league.size(), static_cast<std::size_t>(last - 1 + 294)) << "trailing bytes";
    for (int t = 2; t <= 28; ++t)
        EXPECT_EQ(loaded.league.teamOffset(t) - loaded.league.teamOffset(t - 1), 294);

    std::set<std::string> names;
    for (int t = 1; t <= 28; ++t) {
        const std::string& name = loaded.teamNames[static_cast<std::size_t>(t)];
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), 16u);
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 28u);
    // Generating again and comparing bytes catches any randomness or clock value that gets into
    // the output.
    EXPECT_EQ(makeSampleLeague().league, sample.league) << "the sample must not vary";
    EXPECT_EQ(makeSampleLeague().players, sample.players);
}

TEST_F(SampleLeagueTest, EveryTeamHas45PlayersCoveringTheDraftQuota) {
    // Shared by all teams, so a player repeated on one roster or across two fails the insert. The
    // final size must be 28 * 45 = 1260.
    std::set<int> seen;
    int potentialBelowActual = 0, ratings = 0;
    for (int t = 1; t <= 28; ++t) {
        SCOPED_TRACE(loaded.teamNames[static_cast<std::size_t>(t)]);
        TeamRecord team;
        loaded.league.readTeam(t, team);
        std::array<int, 11> perCategory{};
        for (int c = 1; c <= 45; ++c) {
            int n = playerOfSlot(team.slot(c));
            // A fatal check, because the record is read just below and a missing one would make
            // the later results meaningless.
            ASSERT_TRUE(loaded.players.hasRecord(n)) << "slot " << c;
            EXPECT_TRUE(seen.insert(n).second) << "player " << n << " on two rosters";
            PlayerRecord player;
            loaded.players.readPlayer(n, player);
            int category = positionCategory(player.positionCode());
            // Category 0 has no quota, and stopping here also keeps a negative value from being
            // used as an index.
            ASSERT_GE(category, 1);
            ++perCategory[static_cast<std::size_t>(category)];
            EXPECT_GE(player.years(), 1);
            EXPECT_LE(player.years(), 15);
            EXPECT_FALSE(player.firstName().empty());
            EXPECT_FALSE(player.lastName().empty());
            for (int a = 1; a <= 8; ++a) {
                EXPECT_GE(player.actual(a), 1);
                EXPECT_LE(player.actual(a), 99);
                // The comparison adds 1 or 0. With 1260 players and 8 ratings each there are 10080
                // ratings, so the final check allows at most 1007 below actual.
                potentialBelowActual += player.potential(a) < player.actual(a);
                ++ratings;
            }
        }
        int quota = 0;
        for (int c = 1; c <= 10; ++c) {
            EXPECT_GE(perCategory[static_cast<std::size_t>(c)], kQuota[static_cast<std::size_t>(c)])
                << "category " << c;
            quota += kQuota[static_cast<std::size_t>(c)];
        }
        // Guards the table itself: its entries must add up to the 34 picks, which leaves 11 of the
        // 45 players free to be in any category.
        EXPECT_EQ(quota, 34);
    }
    EXPECT_EQ(seen.size(), 28u * 45u);
    EXPECT_LT(potentialBelowActual * 10, ratings) << "potential is mostly at least actual";
}

TEST_F(SampleLeagueTest, DefaultProfileRatesEveryGroupWithValidSettings) {
    writeBytes(dir.file("DEFAULT.DPR"), sample.profile);
    DraftProfile profile = readProfile(dir.file("DEFAULT.DPR"));
    for (int g = 1; g <= 14; ++g) {
        SCOPED_TRACE(profileGroupLabel(g));
        EXPECT_GE(profile.weight(g), 1);
        EXPECT_LE(profile.weight(g), 200);
        EXPECT_GE(profile.youthExperience(g), 1);
        EXPECT_LE(profile.youthExperience(g), 10);
        int realKeys = 0;
        for (int k = 1; k <= 8; ++k) {
            EXPECT_GE(profile.key(g, k), 1);
            EXPECT_LE(profile.key(g, k), 9);
            // A key of 9 is valid but is not counted as a real one, so a group with 9 in seven of
            // its eight keys fails.
            realKeys += profile.key(g, k) != 9;
        }
        EXPECT_GE(realKeys, 2);
    }
}

}  // namespace

}  // namespace zandrel
