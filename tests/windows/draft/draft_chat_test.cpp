// A draft room's chat on the Draft window: the lines said in the room stand
// in the ticker among the picks, after the picks made when each was heard,
// and C while a pick is shown opens the Chat window (the draft waits while
// a line is typed).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "windows/chat/chat_window.h"
#include "windows/draft/draft_screen_observer.h"
#include "windows/draft/draft_window_harness.h"

namespace zandrel {

namespace {

constexpr int kRounds = 45;

// A room that tells every line back to everyone, as a host does, after
// every pick there is.
class EchoDesk : public ChatDesk {
  public:
    explicit EchoDesk(ChatWatch& watch) : watch_(watch) {}
    std::string say(const std::string& text) override {
        said.push_back(text);
        watch_.heard("me", text, 100000);
        return {};
    }
    std::vector<std::string> said;

  private:
    ChatWatch& watch_;
};

std::vector<std::string> rowsOf(const std::string& ticker) {
    std::vector<std::string> rows;
    std::stringstream in(ticker);
    for (std::string row; std::getline(in, row, '\r');) rows.push_back(row);
    return rows;
}

bool isPickRow(const std::string& row) { return row.rfind("Round ", 0) == 0; }

TEST(DraftWindowChat, TheRoomsLinesStandInTheTickerAfterThePicksMadeWhenTheyWereHeard) {
    DraftWindowHarness h;
    h.state.settings.displayMode = DisplayMode::StreamBy;
    ChatWatch& chat = registerChatWindow(h.app);
    EchoDesk desk(chat);
    chat.serve(&desk);
    h.showDraft({}, nullptr, nullptr, &chat);
    // Before the first pick, and after the second: the second one takes
    // two rows of the ticker.
    chat.heard("alice", "good luck", 0);
    chat.heard("bob", std::string(60, 'x') + " " + std::string(30, 'y'), 2);
    h.clickStart();
    h.backend.pushKey(Key::Enter);  // the completion message
    h.run();
    ASSERT_TRUE(h.app.quitting()) << h.screen();
    EXPECT_EQ(h.reportedPicks().size(), 2u * kRounds);

    const std::vector<std::string> afterTwo = {"Chat      alice: good luck", "", "",
                                               "Chat      bob: " + std::string(60, 'x'),
                                               "          " + std::string(30, 'y')};
    bool seenAfterTwo = false, seenAfterThree = false;
    for (const DraftShot& shot : h.shots) {
        const std::vector<std::string> rows = rowsOf(shot.ticker);
        if (rows.size() == 5 && rows[0] == afterTwo[0] && isPickRow(rows[1]) &&
            isPickRow(rows[2]) && rows[3] == afterTwo[3] && rows[4] == afterTwo[4])
            seenAfterTwo = true;
        if (rows.size() == 5 && isPickRow(rows[0]) && isPickRow(rows[1]) &&
            rows[2] == afterTwo[3] && rows[3] == afterTwo[4] && isPickRow(rows[4]))
            seenAfterThree = true;
        for (const std::string& row : rows) EXPECT_LE(row.size(), kTickerWidth) << row;
    }
    EXPECT_TRUE(seenAfterTwo);
    EXPECT_TRUE(seenAfterThree);
    // Five picks later they are gone from it.
    const std::vector<std::string> last = rowsOf(h.shots.back().ticker);
    ASSERT_EQ(last.size(), 5u);
    EXPECT_TRUE(std::all_of(last.begin(), last.end(), isPickRow)) << h.shots.back().ticker;
}

TEST(DraftWindowChat, CWhileAPickIsShownOpensTheChatAndTheDraftWaits) {
    for (DisplayMode mode : {DisplayMode::StreamBy, DisplayMode::PauseOnPick}) {
        SCOPED_TRACE(mode == DisplayMode::StreamBy ? "stream by" : "pause on pick");
        DraftWindowHarness h;
        h.state.settings.displayMode = mode;
        ChatWatch& chat = registerChatWindow(h.app);
        EchoDesk desk(chat);
        chat.serve(&desk);
        h.showDraft({}, nullptr, nullptr, &chat);
        h.clickStart();
        h.backend.pushKey('c');
        h.backend.pushText("who takes the kicker?");
        h.backend.pushKey(Key::Enter);  // said: the Chat window closes
        h.backend.pushKey('f');
        h.backend.pushKey(Key::Enter);  // the completion message
        h.run();
        ASSERT_TRUE(h.app.quitting()) << h.screen();
        EXPECT_EQ(h.reportedPicks().size(), 2u * kRounds);
        EXPECT_EQ(desk.said, std::vector<std::string>{"who takes the kicker?"});
        const auto chatShown = [](const DraftShot& s) {
            return s.screen.find("Said In The Room") != std::string::npos;
        };
        const auto first = std::find_if(h.shots.begin(), h.shots.end(), chatShown);
        ASSERT_NE(first, h.shots.end()) << h.screen();
        // No pick was made while the window was open.
        const auto lastOpen = std::find_if(h.shots.rbegin(), h.shots.rend(), chatShown);
        for (auto at = first; at != lastOpen.base(); ++at) EXPECT_EQ(at->ticker, first->ticker);
        EXPECT_FALSE(h.app.isLoaded("Chat"));
        // The line came back from the room: the newest news at the end.
        EXPECT_EQ(rowsOf(h.shots.back().ticker).back(), "Chat      me: who takes the kicker?");
    }
}

TEST(DraftWindowChat, CDoesNothingWhereNoRoomIsServed) {
    DraftWindowHarness h;
    ChatWatch& chat = registerChatWindow(h.app);
    h.showDraft({}, nullptr, nullptr, &chat);
    h.clickStart();
    h.backend.pushKey('c');
    h.backend.pushKey('f');
    h.backend.pushKey(Key::Enter);
    h.run();
    ASSERT_TRUE(h.app.quitting()) << h.screen();
    EXPECT_EQ(h.reportedPicks().size(), 2u * kRounds);
    EXPECT_FALSE(h.backend.everShowed("Said In The Room"));
}

}  // namespace

}  // namespace zandrel
