// The real program in a terminal, around the picks: the pick window's
// "Fast-Forward" button clicked by the mouse skips to the human's next turn,
// and the completion message shows the board of the finished draft.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e/e2e_flow.h"
#include "e2e/program_screen.h"
#include "files/binary_file.h"
#include "support/league_builder.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

using namespace e2e;

// The pick window's "Fast-Forward" button (the Draft window's hint on its
// left names F too, left of column 18, where the pick window starts).
std::optional<Place> forwardButton(const std::vector<std::string>& lines) {
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const auto at = lines[row].find("Fast-Forward");
        if (at != std::string::npos && columnAt(lines[row], at) >= 18)
            return Place{static_cast<int>(row), columnAt(lines[row], at)};
    }
    return std::nullopt;
}

TEST(AroundThePick, TheMouseFastForwardsTheStreamToTheNextHumanTurn) {
    TempDir dir;
    ASSERT_TRUE(writeSampleLeague(dir));
    TmuxSession s(programCommand(), TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(sampleLeagueOnSetUp(s));
    // Stream By stays; past the nine controls of the tab order to the first
    // team row, which drafts first.
    for (int i = 0; i < 9; ++i) s.sendKey("Tab");
    s.sendKey("Enter");
    ASSERT_TRUE(awaitText(s, "Changing : ", kStepMs));
    const auto changing = findOnScreen(s.lines(), "Changing : ");
    ASSERT_TRUE(changing);
    std::string team =
        columnsOf(s.lines()[static_cast<std::size_t>(changing->row)], changing->col + 11, 17);
    team = team.substr(0, team.find("\u2502"));
    team.erase(team.find_last_not_of(' ') + 1);
    ASSERT_TRUE(makeHumanOwned(s));
    ASSERT_TRUE(startDraft(s));
    ASSERT_TRUE(s.waitFor(team + " | Round : 1", kTurnMs)) << s.numberedCapture();
    s.sendKey("M-f");  // follow the profile: 27 computer picks stream by

    std::optional<Place> button;
    ASSERT_TRUE(pollUntil(kTurnMs, [&] { return (button = forwardButton(s.lines())).has_value(); }))
        << s.numberedCapture();
    s.click(button->row, button->col + 2);
    // The pick window goes and does not come back before our next turn.
    ASSERT_TRUE(pollUntil(kStepMs, [&] { return !forwardButton(s.lines()); }))
        << s.numberedCapture();
    bool cameBack = false;
    ASSERT_TRUE(pollUntil(kTurnMs, [&] {
        const std::vector<std::string> lines = s.lines();
        const bool ours = findOnScreen(lines, team + " | Round : 2").has_value();
        cameBack |= !ours && forwardButton(lines).has_value();
        return ours;
    })) << s.numberedCapture();
    EXPECT_FALSE(cameBack) << "a pick was shown after the fast-forward";
    s.sendKey("M-q");
    ASSERT_TRUE(s.waitForExit(kStepMs) || (s.sendKey("y"), s.waitForExit(kStepMs)))
        << s.numberedCapture();
}

TEST(AroundThePick, TheCompletionMessageShowsTheBoardOfTheFinishedDraft) {
    TempDir dir;
    ASSERT_TRUE(writeSampleLeague(dir));
    const std::string original = readWholeFile(dir.file("SAMPLE.LGE"));
    TmuxSession s(programCommand(), TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(sampleLeagueOnSetUp(s));
    ASSERT_TRUE(chooseSuperFast(s));
    ASSERT_TRUE(startDraft(s));
    ASSERT_TRUE(s.waitFor("Show The Board Of The Draft Before The Program Ends?", kTurnMs))
        << s.numberedCapture();
    EXPECT_TRUE(findOnScreen(s.lines(), "PICKS.CSV")) << s.numberedCapture();
    // Written before the question.
    EXPECT_NE(readWholeFile(dir.file("SAMPLE.LGE")), original);
    EXPECT_TRUE(fileExists(dir.file("PICKS.CSV")));
    s.sendKey("y");
    ASSERT_TRUE(s.waitFor("Draft Board", kStepMs)) << s.numberedCapture();
    // The cursor stands on the last pick of the draft.
    ASSERT_TRUE(s.waitFor("Round 45, pick 1260, ", kStepMs)) << s.numberedCapture();
    s.sendKey("Escape");
    ASSERT_TRUE(s.waitForExit(kStepMs)) << s.numberedCapture();
    EXPECT_EQ(s.exitStatus(), 0);
}

}  // namespace

}  // namespace zandrel
