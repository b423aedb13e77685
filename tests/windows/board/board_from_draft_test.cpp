// "B" in the Draft window's pick notice opens the Draft Board over a running
// draft; before the start it does nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/run/draft_run.h"
#include "files/binary_file.h"
#include "windows/board/board_window.h"
#include "windows/draft/draft_window_harness.h"

namespace zandrel {

namespace {

TEST(BoardFromTheDraftWindow, BOpensTheBoardOfTheRunningDraftOnlyOnceItHasStarted) {
    DraftWindowHarness h;
    h.state.settings.displayMode = DisplayMode::PauseOnPick;
    BoardWatch& board = registerBoardWindow(h.app);
    h.showDraft({}, &board);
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
    EXPECT_EQ(board.running(), nullptr);
    EXPECT_FALSE(h.app.isLoaded("Board"));
}

TEST(BoardFromTheDraftWindow, BWhilePicksStreamByHoldsTheDraftUntilTheBoardCloses) {
    DraftWindowHarness h;
    h.state.settings.displayMode = DisplayMode::StreamBy;
    BoardWatch& board = registerBoardWindow(h.app);
    h.showDraft({}, &board);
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
        BoardWatch& board = registerBoardWindow(h.app);
        h.showDraft({}, &board);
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

// Team 2's pick source: on every turn it opens the board and keeps what it
// showed; the first answer is a player by hand, the second an undo, every
// later one the profile's.
struct BoardsSeen {
    std::vector<std::string> boards;  // the board as each turn opened it
    std::vector<int> rounds;
};

class BoardLooker : public PickSource {
  public:
    BoardLooker(DraftWindowHarness& h, BoardsSeen& seen) : h_(h), seen_(seen) {}
    PickAnswer choosePick(const HumanTurn& turn) override {
        const std::size_t before = h_.shots.size();
        h_.backend.pushKey(Key::Escape);
        showDraftBoard(h_.app);
        std::string shown;
        for (std::size_t i = before; i < h_.shots.size(); ++i)
            if (h_.shots[i].screen.find("Draft Board") != std::string::npos)
                shown = h_.shots[i].screen;
        seen_.boards.push_back(shown);
        seen_.rounds.push_back(turn.round);
        if (turn.round == DraftRun::kRounds) h_.backend.pushKey('n');  // no board at the end
        if (seen_.boards.size() == 2) return PickAnswer::undoPick();
        if (seen_.boards.size() > 1) return PickAnswer::followProfile();
        for (int player = 1; player <= turn.pool->size(); ++player)
            if (player != turn.recommendedPlayer && !turn.pool->taken.isTaken(player))
                return PickAnswer::choose(player);
        ADD_FAILURE() << "no other player in the pool";
        return PickAnswer::followProfile();
    }

  private:
    DraftWindowHarness& h_;
    BoardsSeen& seen_;
};

// An undo replays the draft with nothing shown; the board opened at the turn
// asked again shows the draft as it stands after the replay.
TEST(BoardFromTheDraftWindow, OpenedAfterAnUndoItShowsThePicksOfTheReplayedDraft) {
    DraftWindowHarness h;
    h.state.settings.displayMode = DisplayMode::SuperFast;
    h.state.settings.draftInfo[2].owner = Owner::Human;
    BoardWatch& board = registerBoardWindow(h.app);
    BoardsSeen seen;
    h.showDraft([&](App&, AppState&) { return std::make_unique<BoardLooker>(h, seen); }, &board);
    h.clickStart();
    h.run();
    ASSERT_TRUE(h.app.quitting()) << h.screen();
    ASSERT_GE(seen.boards.size(), 4u);
    for (const std::string& shown : seen.boards) ASSERT_FALSE(shown.empty());
    // Round 1, round 2 (undone), round 1 again, round 2 again.
    EXPECT_EQ(std::vector<int>(seen.rounds.begin(), seen.rounds.begin() + 4),
              (std::vector<int>{1, 2, 1, 2}));
    // Round 1 asked again: the board as it was the first time, the hand
    // pick gone.
    EXPECT_EQ(seen.boards[2], seen.boards[0]);
    EXPECT_NE(seen.boards[1], seen.boards[0]);
    // Round 2 again: round 1's pick is the profile's now, not the hand pick.
    EXPECT_NE(seen.boards[3], seen.boards[1]);
    EXPECT_EQ(board.running(), nullptr);
}

}  // namespace

}  // namespace zandrel
