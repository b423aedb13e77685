// A whole draft in the real program, by keyboard from the main menu to the
// end: the sample league, every team computer-owned, picks shown Super Fast.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "e2e/program_screen.h"
#include "league/league_file.h"
#include "platform/progress.h"
#include "support/league_builder.h"
#include "support/tmux_session.h"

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
    {
        TmuxSession sample(programCommand() + " sample " + shellQuote(dir.path()));
        ASSERT_TRUE(sample.waitForExit(kStartMs)) << sample.numberedCapture();
        ASSERT_EQ(sample.exitStatus(), 0) << sample.numberedCapture();
    }
    const std::string leaguePath = dir.file("SAMPLE.LGE");
    const std::string original = readAll(leaguePath);
    ASSERT_FALSE(original.empty());

    // Generous: 28 teams of 45 under the sanitizers.
    constexpr int kDraftMs = 240000;
    TmuxSession s(programCommand(), TmuxSession::Options{.workDir = dir.path()});
    auto ok = waitForBanner(s);
    ASSERT_TRUE(ok) << s.numberedCapture();
    s.sendKey("Enter");
    ASSERT_TRUE(waitForMainWindow(s, *ok, 3)) << s.numberedCapture();

    s.sendKey("M-m");
    ASSERT_TRUE(s.waitFor("Start Draft", kStepMs)) << s.numberedCapture();
    s.sendKey("s");
    ASSERT_TRUE(s.waitFor("Set Draft Order", kStepMs)) << s.numberedCapture();
    s.sendKey("M-l");
    ASSERT_TRUE(s.waitFor("Files (*.LGE)", kStepMs)) << s.numberedCapture();
    s.sendText("SAMPLE.LGE");
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitFor("Click On Two Teams", kStartMs)) << s.numberedCapture();
    s.sendKey("M-c");
    ASSERT_TRUE(s.waitFor("Set Team And Draft Parameters", kStepMs)) << s.numberedCapture();

    // The focus starts on "Load Draft Profile"; five steps reach the CPU
    // Picks box, whose third item is Super Fast.
    s.sendKeys({"Tab", "Tab", "Tab", "Tab", "Tab", "Down", "Down"});
    ASSERT_TRUE(s.waitFor("Super Fast", kStepMs)) << s.numberedCapture();
    s.sendKey("M-c");
    ASSERT_TRUE(s.waitFor("League Rosters Will Be Reset", kStepMs)) << s.numberedCapture();
    s.sendKey("y");
    ASSERT_TRUE(s.waitFor("Draft News", kStepMs)) << s.numberedCapture();
    s.sendKey("M-s");
    ASSERT_TRUE(
        s.waitFor("Draft Complete - Draft Pick Breakdown Written To File : PICKS.TXT", kDraftMs))
        << s.numberedCapture();
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitForExit(kStepMs)) << s.numberedCapture();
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
