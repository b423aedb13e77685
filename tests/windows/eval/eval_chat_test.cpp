// The room's chat and queue on the pick screen: "C&hat..." opens the Chat
// window over the turn in a draft room and nowhere else; a queue kept by a
// room's host shows its marks but not the Auto-Pick switches it does not
// take.
#include <gtest/gtest.h>

#include "windows/chat/chat_window.h"
#include "windows/eval/eval_layout.h"
#include "windows/eval/eval_screen.h"

namespace zandrel {

namespace {

using namespace EvalControls;

class KeptDesk : public ChatDesk {
  public:
    std::string say(const std::string& text) override {
        said.push_back(text);
        return {};
    }
    std::vector<std::string> said;
};

TEST(EvalChat, TheChatButtonOpensTheChatWindowOverTheTurnAndTheTurnGoesOn) {
    EvalScreen s;
    s.add("Al", "Able", 0x0000);
    KeptDesk desk;
    ChatWatch& chat = registerChatWindow(s.app);
    chat.serve(&desk);
    chat.heard("bob", "your clock is running", 3);
    s.chat = &chat;
    s.open();
    s.check([&] {
        EXPECT_TRUE(s.form().button(kChat).shown());
        EXPECT_EQ(s.form().button(kChat).shownCaption(), "Chat...");
    });
    s.alt('h');
    s.check([&] {
        ASSERT_TRUE(s.app.isLoaded("Chat"));
        EXPECT_EQ(s.app.activeForm(), &s.app.form("Chat"));
        EXPECT_EQ(s.app.form("Chat").listBox("List1").list(0), "bob: your clock is running");
    });
    s.type("thinking");
    s.key(Key::Enter);
    s.check([&] {
        EXPECT_FALSE(s.app.isLoaded("Chat"));
        EXPECT_EQ(s.app.activeForm(), &s.form());
    });
    s.alt('f');  // the turn goes on: Follow Profile
    const PickAnswer answer = s.ask();
    EXPECT_FALSE(answer.quit());
    EXPECT_EQ(answer.chosenPlayer(), 0);
    EXPECT_EQ(desk.said, std::vector<std::string>{"thinking"});
}

TEST(EvalChat, NoChatButtonWhereNoRoomIsServed) {
    for (bool watch : {false, true}) {
        SCOPED_TRACE(watch ? "a Chat window serving no desk" : "no Chat window");
        EvalScreen s;
        s.add("Al", "Able", 0x0000);
        if (watch) s.chat = &registerChatWindow(s.app);
        s.open();
        s.check([&] { EXPECT_FALSE(s.form().button(kChat).shown()); });
        s.alt('h');
        s.check([&] { EXPECT_FALSE(s.app.isLoaded("Chat")); });
        s.alt('q');
        s.key('y');
        EXPECT_TRUE(s.ask().quit());
    }
}

// A queue whose switches are its keeper's: the marks go through, the
// switches are not offered.
class MarksOnlyQueue : public PlainQueueEditor {
  public:
    bool keepsSwitches() const override { return false; }
    void setAutoPick(int, bool) override { ++switched; }
    void setAutoDraft(int, bool) override { ++switched; }
    int switched = 0;
};

TEST(EvalChat, AQueueKeptByTheRoomsHostShowsItsMarksButNotTheSwitches) {
    EvalScreen s;
    const int able = s.add("Al", "Able", 0x0000);
    const int baker = s.add("Bo", "Baker", 0x0000);
    s.ranked = {{baker, 2.0f}, {able, 1.0f}};
    s.turn.recommendedPlayer = baker;
    MarksOnlyQueue queue;
    s.turn.queue = &queue;
    s.open();
    s.check([&] {
        EXPECT_TRUE(s.form().button(kMark).shown());
        EXPECT_TRUE(s.form().button(kQueue).shown());
        EXPECT_FALSE(s.form().button(kAutoPick).shown());
        EXPECT_FALSE(s.form().button(kAutoDraft).shown());
        s.list().setListIndex(1);  // Able
    });
    s.key(Key::Insert);
    s.alt('t');  // the switches' letters do nothing
    s.alt('d');
    s.check(
        [&] { EXPECT_NE(s.lines()[1].find("Able      *"), std::string::npos) << s.lines()[1]; });
    s.alt('q');
    s.key('y');
    EXPECT_TRUE(s.ask().quit());
    EXPECT_EQ(queue.switched, 0);
    EXPECT_EQ(queue.queue().queued(1), std::vector<int>{able});
}

}  // namespace

}  // namespace zandrel
