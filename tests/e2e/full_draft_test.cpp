// A whole draft in the real program, by keyboard from the main menu to the
// end: the sample league, every team computer-owned, picks shown Super Fast.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "e2e/e2e_flow.h"
#include "e2e/program_screen.h"
#include "league/league_file.h"
#include "progress/progress_sink.h"
#include "support/league_builder.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

using namespace e2e;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The 1-based team offsets of a league file, found by its own scan.
std::vector<int> teamOffsets(const std::string& path) {
    LeagueFile league;
    NullProgress quiet;
    league.open(path, quiet, 0);
    std::vector<int> offsets;
    for (int t = 1; t <= league.teamCount(); ++t) offsets.push_back(league.teamOffset(t));
    league.close();
    return offsets;
}

TEST(FullDraft, SuperFastFromTheMainMenuToTheEndRefillsOnlyTheRosterSlots) {
    TempDir dir;
    ASSERT_TRUE(writeSampleLeague(dir));
    const std::string leaguePath = dir.file("SAMPLE.LGE");
    const std::string original = readAll(leaguePath);
    ASSERT_FALSE(original.empty());

    // Generous: 28 teams of 45 under the sanitizers.
    constexpr int kDraftMs = 240000;
    TmuxSession s(programCommand(), TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(sampleLeagueOnSetUp(s));
    ASSERT_TRUE(chooseSuperFast(s));
    ASSERT_TRUE(startDraft(s));
    ASSERT_TRUE(finishDraft(s, kDraftMs));
    EXPECT_EQ(s.exitStatus(), 0);

    // Four header lines and one line per pick: every team picks every round.
    std::ifstream picks(dir.file("PICKS.TXT"), std::ios::binary);
    ASSERT_TRUE(picks);
    int lines = 0;
    for (std::string line; std::getline(picks, line);) ++lines;
    EXPECT_EQ(lines, 4 + 28 * 45);

    const std::string drafted = readAll(leaguePath);
    ASSERT_EQ(drafted.size(), original.size());
    const std::vector<int> offsets = teamOffsets(leaguePath);
    ASSERT_EQ(offsets.size(), 28u);
    auto inSlots = [&](std::size_t at) {
        for (int offset : offsets) {
            const std::size_t first =
                static_cast<std::size_t>(offset - 1 + TeamLayout::kSlotBase + 2);
            if (at >= first && at < first + 2 * TeamLayout::kSlotCount) return true;
        }
        return false;
    };
    int changed = 0;
    for (std::size_t at = 0; at < original.size(); ++at) {
        if (original[at] == drafted[at]) continue;
        ++changed;
        ASSERT_TRUE(inSlots(at)) << "byte " << at << " outside every roster slot changed";
    }
    EXPECT_GT(changed, 0) << "the rosters were not redrafted";
    EXPECT_FALSE(std::filesystem::exists(dir.file("SAMPLE.EVF")));
}

}  // namespace

}  // namespace zandrel
