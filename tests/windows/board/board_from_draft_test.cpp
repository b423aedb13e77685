// "B" in the Draft window's pick notice opens the Draft Board over a running
// draft; before the start it does nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/run/draft_run.h"
#include "files/binary_file.h"
#include "windows/board/board_window.h"
#include "windows/draft/draft_window_harness.h"

namespace zandrel {

namespace {

TEST(BoardFromTheDraftWindow, BOpensTheBoardOfTheRunningDraftOnlyOnceItHasStarted) {
    DraftWindowHarness h;
    h.state.settings.displayMode = DisplayMode::PauseOnPick;
    h.showDraft();
    registerBoardWindow(h.app, h.state);
    h.backend.pushKey('b');  // not started: nothing to show
    h.clickStart();
    h.backend.pushKey('b');  // over the first pick's notice
    h.backend.pushKey(Key::Escape);
    for (int k = 0; k < 2 * DraftRun::kRounds; ++k) h.backend.pushKey(Key::Enter);
    h.backend.pushKey('n');  // the completion message: no board
    h.run();
    ASSERT_TRUE(h.app.quitting()) << h.screen();
    EXPECT_TRUE(h.backend.scriptEmpty());
    int boardShots = 0;
    for (const DraftShot& shot : h.shots) {
        if (shot.screen.find("Draft Board") == std::string::npos) continue;
        ++boardShots;
        // Over the notice of the first pick, which the board shows in full.
        EXPECT_TRUE(shot.ackLoaded);
        EXPECT_NE(shot.screen.find("Round 1, pick 1, Team 1: "), std::string::npos) << shot.screen;
    }
    EXPECT_GT(boardShots, 0);
    EXPECT_EQ(h.state.draft, nullptr);
    EXPECT_FALSE(h.app.isLoaded("Board"));
}

TEST(BoardFromTheDraftWindow, BWhilePicksStreamByHoldsTheDraftUntilTheBoardCloses) {
    DraftWindowHarness h;
    h.state.settings.displayMode = DisplayMode::StreamBy;
    h.showDraft();
    registerBoardWindow(h.app, h.state);
    h.clickStart();
    h.backend.pushKey('b');  // read during the first pick's pause
    h.backend.pushKey(Key::Escape);
    h.backend.pushKey('n');  // the completion message: no board
    h.run();
    ASSERT_TRUE(h.app.quitting()) << h.screen();
    EXPECT_TRUE(h.backend.scriptEmpty());
    // The board showed the first pick, and only that one, while it was open.
    int boardShots = 0;
    for (const DraftShot& shot : h.shots) {
        if (shot.screen.find("Draft Board") == std::string::npos) continue;
        ++boardShots;
        EXPECT_NE(shot.screen.find("Round 1, pick 1, Team 1: "), std::string::npos) << shot.screen;
        EXPECT_EQ(shot.screen.find("Team 2: "), std::string::npos) << shot.screen;
    }
    EXPECT_GT(boardShots, 0);
    // Every pick was still made, each shown for its pause.
    EXPECT_EQ(h.reportedPicks().size(), 2u * DraftRun::kRounds);
}

// The completion message names PICKS.TXT and PICKS.CSV, written by then,
// and offers the board: Yes shows the whole draft until Esc, and only then
// the program ends; No ends it at once.
TEST(BoardFromTheDraftWindow, TheCompletionMessageOffersTheBoardOfTheFinishedDraft) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        DraftWindowHarness h;
        h.state.settings.displayMode = DisplayMode::SuperFast;
        const std::string before = h.leagueBytes();
        h.showDraft();
        registerBoardWindow(h.app, h.state);
        h.clickStart();
        h.backend.pushKey(yes ? 'y' : 'n');
        if (yes) h.backend.pushKey(Key::Escape);  // the board
        h.run();
        ASSERT_TRUE(h.app.quitting()) << h.screen();
        EXPECT_TRUE(h.backend.scriptEmpty());
        const auto asked = std::find_if(h.shots.begin(), h.shots.end(), [](const DraftShot& s) {
            return s.screen.find("Show The Board Of The Draft Before The Program Ends?") !=
                   std::string::npos;
        });
        ASSERT_NE(asked, h.shots.end());
        EXPECT_NE(asked->screen.find("PICKS.TXT"), std::string::npos) << asked->screen;
        EXPECT_NE(asked->screen.find("The Same Picks As A Table : PICKS.CSV"), std::string::npos)
            << asked->screen;
        // Written before the question: the files are there whatever comes.
        EXPECT_TRUE(fileExists(h.dir.file("PICKS.CSV")));
        EXPECT_NE(h.leagueBytes(), before);
        const bool boardShown = std::any_of(asked, h.shots.end(), [](const DraftShot& s) {
            return s.screen.find("Round 45, pick 90, Team 2: ") != std::string::npos;
        });
        EXPECT_EQ(boardShown, yes);
    }
}

}  // namespace

}  // namespace zandrel
