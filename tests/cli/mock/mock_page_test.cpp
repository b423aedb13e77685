// zandrel mock --html: the tallies the page is drawn from agree with the
// plain ones and with each other whatever the number of threads, and the
// page escapes every name and names nothing outside itself.
#include "cli/mock/mock_page.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

#include "cli/mock/mock_drafts.h"
#include "support/generated_league.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

// Builds the same three-team snake setup for each caller; only the run count varies. Teams are
// numbered from 1, so three teams need four draftInfo entries, and entry 0 keeps its defaults.
MockSetup setupOf(const generated::League& gen, const TempDir& dir, int runs) {
    MockSetup setup;
    setup.leaguePath = gen.leaguePath;
    setup.playerPath = gen.playerPath;
    setup.settings.draftInfo.assign(4, TeamDraftInfo{});
    for (int t = 1; t <= 3; ++t) {
        setup.settings.draftInfo[static_cast<std::size_t>(t)].profilePath =
            gen.profilePaths[static_cast<std::size_t>(t - 1)];
        // Positions run against the team numbers (team 1 gets 4 - 1 = 3, team 3 gets 1), so a
        // tally that mixed up a team with its draft position would show.
        setup.settings.draftInfo[static_cast<std::size_t>(t)].draftPosition = 4 - t;
    }
    setup.settings.draftType = DraftType::Snake;
    setup.settings.variance = 0.7f;
    setup.settings.workingDirectory = dir.path();
    setup.runs = runs;
    return setup;
}

TEST(MockPage, TheDetailAgreesWithThePlainTalliesWhateverTheThreads) {
    TempDir dir;
    const generated::League gen = generated::writeLeague(dir.path(), 3, 23);
    MockSetup plain = setupOf(gen, dir, 24);
    const MockResult base = runMockDrafts(plain, 1);
    // Copied from the plain setup, so the detail and the team it follows are the only differences
    // between the two, and counts that differ can come from nothing else.
    MockSetup detailed = plain;
    detailed.detail = true;
    detailed.focusTeam = 2;
    const MockResult one = runMockDrafts(detailed, 1);
    const MockResult three = runMockDrafts(detailed, 3);
    // Has to hold before the loop, which reads base.players by the same row number.
    ASSERT_EQ(one.players.size(), base.players.size());
    for (std::size_t i = 0; i < one.players.size(); ++i) {
        const MockPlayer& p = one.players[i];
        SCOPED_TRACE("player " + std::to_string(p.player));
        EXPECT_EQ(p.drafted, base.players[i].drafted);
        EXPECT_EQ(p.pickSum, base.players[i].pickSum);
        // The order in which threads finish must not reach the tallies, so one worker and three
        // have to give equal vectors, not just equal totals.
        EXPECT_EQ(p.atPick, three.players[i].atPick);
        EXPECT_EQ(p.byTeam, three.players[i].byTeam);
        // Every run that drafted him, at one pick, by one team.
        EXPECT_EQ(std::accumulate(p.atPick.begin(), p.atPick.end(), 0), p.drafted);
        EXPECT_EQ(std::accumulate(p.byTeam.begin(), p.byTeam.end(), 0), p.drafted);
        long long sum = 0;
        for (std::size_t k = 0; k < p.atPick.size(); ++k) {
            // Entry k counts the runs that took him at pick k + 1. Weighting each count by its
            // pick rebuilds pickSum: once at pick 1 and once at pick 2 gives 1 + 2 = 3.
            sum += static_cast<long long>(k + 1) * p.atPick[k];
            if (p.atPick[k] > 0) {
                EXPECT_GE(static_cast<int>(k) + 1, p.minPick);
                EXPECT_LE(static_cast<int>(k) + 1, p.maxPick);
            }
        }
        EXPECT_EQ(sum, p.pickSum);
    }
    // One entry for each of the focus team's 45 picks. Both sizes are asserted because the loop
    // below indexes the two results together.
    ASSERT_EQ(one.teamPicks.size(), 45u);
    ASSERT_EQ(three.teamPicks.size(), 45u);
    // Holds the previous pick's sum over the runs, not a mean. Each entry covers the same 24 runs,
    // so sums order the picks just as means would.
    long long lastMean = 0;
    for (std::size_t k = 0; k < one.teamPicks.size(); ++k) {
        const MockTeamPick& at = one.teamPicks[k];
        SCOPED_TRACE("pick " + std::to_string(k + 1));
        EXPECT_EQ(at.runs, 24);
        EXPECT_EQ(at.left, three.teamPicks[k].left);
        EXPECT_EQ(at.taken, three.teamPicks[k].taken);
        // The team takes one player at each of its picks in every run, so the counts over all
        // players add up to the runs.
        EXPECT_EQ(std::accumulate(at.taken.begin(), at.taken.end(), 0), at.runs);
        EXPECT_GT(at.pickSum, lastMean) << "the team's picks in draft order";
        lastMean = at.pickSum;
        for (std::size_t row = 0; row < at.left.size(); ++row) {
            // Whom the team took was there; nobody is there more often than
            // the runs, and a player nobody drafted is always there.
            EXPECT_GE(at.left[row], at.taken[row]);
            EXPECT_LE(at.left[row], at.runs);
            if (one.players[row].drafted == 0) {
                EXPECT_EQ(at.left[row], at.runs);
            }
            // A player once taken does not come back within a run, so his count can only fall or
            // stay level from one of the team's picks to its next. The first pick has nothing
            // before it to compare with.
            if (k > 0) {
                EXPECT_LE(at.left[row], one.teamPicks[k - 1].left[row]);
            }
        }
    }
    // The team's own picks are its own: the runs it took each player sum to
    // what byTeam says of it.
    for (std::size_t row = 0; row < one.players.size(); ++row) {
        int taken = 0;
        for (const MockTeamPick& at : one.teamPicks) taken += at.taken[row];
        EXPECT_EQ(taken, one.players[row].byTeam[2]);
    }
}

TEST(MockPage, HtmlEscapedLeavesNoMarkup) {
    // Text that already looks like an entity has its ampersand escaped again, since a name is
    // plain text and must be shown as written. Bytes of a UTF-8 character pass through unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Plain", "Plain"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"O'Neil & \"Sons\"", "O&#39;Neil &amp; &quot;Sons&quot;"},
        {"&amp;", "&amp;amp;"},
        {"\xe2\x98\xba", "\xe2\x98\xba"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(htmlEscaped(text), shown) << text;
}

TEST(MockPage, NamesFromTheFilesAreTextAndThePageNamesNothingOutside) {
    // Filled in by hand instead of by a draft, so the figures must agree with each other: one
    // player, taken at pick 1 in one run and pick 2 in the other, once by each team, hence a
    // pickSum of 3.
    MockResult result;
    result.runs = 2;
    result.teams = 2;
    MockPlayer p;
    p.player = 7;
    const char first[] = "<img src=x>";
    const char last[] = "\x01O'Ne&l\x1b";
    // The names go straight into the record's bytes without their terminating zero, 11 bytes for
    // the first name and 8 for the last.
    std::memcpy(&p.record.bytes[PlayerLayout::kFirstNameOffset], first, sizeof first - 1);
    std::memcpy(&p.record.bytes[PlayerLayout::kLastNameOffset], last, sizeof last - 1);
    p.drafted = 2;
    p.pickSum = 3;
    p.minPick = 1;
    p.maxPick = 2;
    p.topTeam = 1;
    p.topTeamRuns = 1;
    p.atPick.assign(90, 0);
    p.atPick[0] = p.atPick[1] = 1;
    p.byTeam = {0, 1, 1};
    result.players.push_back(p);
    MockTeamPick at;
    at.runs = 2;
    at.pickSum = 3;
    at.left = {2};
    at.taken = {1};
    result.teamPicks.push_back(at);
    MockPageInput input;
    input.league = "L<E>.LGE";
    input.result = &result;
    // The input holds pointers into result, so result must outlive it, and its players must not
    // grow after this line or the pointer would dangle.
    input.top = {&result.players[0]};
    input.teamNames = {"", "Team <One>", "Two & Co"};
    input.focusTeam = 1;
    const std::string page = mockPage(input);
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_NE(page.find("&lt;img src=x&gt;"), std::string::npos);
    // Byte 01 becomes a smiling face and byte 1B a left arrow, as code page 437 draws them; the
    // characters between are escaped as usual.
    EXPECT_NE(page.find("\xe2\x98\xba"
                        "O&#39;Ne&amp;l\xe2\x86\x90"),
              std::string::npos)
        << "control bytes shown as their glyphs";
    EXPECT_NE(page.find("Team &lt;One&gt;"), std::string::npos);
    EXPECT_NE(page.find("L&lt;E&gt;.LGE"), std::string::npos);
    // The char has to be unsigned here: where char is signed, the bytes of those glyphs would be
    // negative and fail the test against 0x20.
    for (unsigned char c : page) EXPECT_TRUE(c >= 0x20 || c == '\n') << int(c);
    for (const char* outside : {"http:", "https:", "<script", "<link", "url(", "@import"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
}

}  // namespace
}  // namespace zandrel
