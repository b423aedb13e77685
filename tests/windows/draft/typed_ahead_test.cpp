// Keys the user types while picks stream by act on no later window: the
// Player Evaluation screen of the next human turn and the message at the
// end of the draft only take what is typed once they are up.
#include <gtest/gtest.h>

#include "ui/base/canvas.h"
#include "windows/draft/draft_window_harness.h"
#include "windows/eval/eval_windows.h"

namespace zandrel {

namespace {

constexpr int kRounds = 45;
const std::string kCompletion = "Draft Complete";

// What the scripted user met each time the program waited for them.
struct Asked {
    int evalTurns = 0;
    int completions = 0;
    std::vector<std::string> others;
};

// Answers every Player Evaluation turn with Alt+F (Follow Profile, which
// keeps the focus on that button) and the completion message with Enter;
// after the first turn it types Enter, v and q ahead, while the next picks
// stream by. Each of them would work the next turn's screen.
void answerAsAUserWhoTypesAhead(DraftWindowHarness& h, Asked& asked, bool typeAhead) {
    h.backend.whenIdle = [&h, &asked, typeAhead] {
        Form* active = h.app.activeForm();
        if (!active) return false;
        if (active->name() == "Eval") {
            ++asked.evalTurns;
            h.backend.pushKey('f', true);
            if (typeAhead && asked.evalTurns == 1)
                for (int key :
                     {static_cast<int>(Key::Enter), static_cast<int>('v'), static_cast<int>('q')})
                    h.backend.pushTypedAheadKey(key);
            return true;
        }
        if (active->name() == "MsgBox" && h.everShown(kCompletion)) {
            ++asked.completions;
            h.backend.pushKey(Key::Enter);
            return true;
        }
        asked.others.push_back(active->name());
        return false;
    };
}

TEST(TypedAhead, KeysTypedWhilePicksStreamNeverReachTheNextHumanTurn) {
    DraftWindowHarness h;
    h.state.settings.displayMode = DisplayMode::StreamBy;
    h.state.settings.draftInfo[2].owner = Owner::Human;
    Asked asked;
    answerAsAUserWhoTypesAhead(h, asked, true);
    h.showDraft(registerEvalWindows(h.app));
    h.clickStart();
    h.run();
    ASSERT_TRUE(h.app.quitting()) << h.screen();
    EXPECT_EQ(asked.evalTurns, kRounds) << "a turn was answered by a key typed ahead";
    EXPECT_EQ(asked.completions, 1);
    EXPECT_TRUE(asked.others.empty()) << asked.others.front();
    EXPECT_FALSE(h.everShown("View Roster Facility"));
    EXPECT_EQ(h.reportedPicks().size(), 2u * kRounds);
}

// Without a human team the first window that asks is the completion
// message; an Enter typed during the draft does not answer it.
TEST(TypedAhead, AnEnterTypedDuringTheDraftDoesNotAnswerTheCompletionMessage) {
    DraftWindowHarness h;
    h.state.settings.displayMode = DisplayMode::StreamBy;
    Asked asked;
    answerAsAUserWhoTypesAhead(h, asked, false);
    h.showDraft();
    h.clickStart();
    h.backend.pushTypedAheadKey(Key::Enter);
    h.run();
    ASSERT_TRUE(h.app.quitting()) << h.screen();
    EXPECT_EQ(asked.completions, 1);
    EXPECT_EQ(h.reportedPicks().size(), 2u * kRounds);
}

// The Ack window's "&Ok" (a button of three rows at screen row 16, column
// 52) is drawn focused only where the window waits for it.
TEST(TypedAhead, TheAckWindowShowsItsOkFocusedOnlyWhenItWaitsForIt) {
    for (DisplayMode mode : {DisplayMode::StreamBy, DisplayMode::PauseOnPick}) {
        const bool waits = mode == DisplayMode::PauseOnPick;
        SCOPED_TRACE(waits ? "pause on pick" : "stream by");
        DraftWindowHarness h;
        h.state.settings.displayMode = mode;
        h.showDraft();
        h.clickStart();
        h.backend.whenIdle = [&h] {
            h.backend.pushKey(Key::Enter);  // each pick's Ok, then the completion message
            return !h.app.quitting();
        };
        h.run();
        const auto shown = std::find_if(h.shots.begin(), h.shots.end(),
                                        [](const DraftShot& s) { return s.ackShown; });
        ASSERT_NE(shown, h.shots.end());
        const std::string row = shown->screen.substr(16 * 81, 80);
        EXPECT_EQ(static_cast<unsigned char>(row[52]), waits ? Glyph::TopLeft2 : Glyph::TopLeft)
            << shown->screen;
    }
}

}  // namespace

}  // namespace zandrel
