// The Chat window on the headless screen: the lines heard in the room,
// listed newest last and as the screen shows them; a typed line sent to
// the desk (at most 200 characters), what the desk says when it refuses,
// and nothing sent on Cancel.
#include "windows/chat/chat_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ui/recording_backend.h"
#include "ui/dialogs/standard_dialogs.h"
#include "ui/forms/app.h"
#include "windows/chat/chat_layout.h"

namespace zandrel {

namespace {

// A desk in memory: every line said kept, each refusal the one it is told
// to give.
class ScriptedDesk : public ChatDesk {
  public:
    std::vector<std::string> said;
    std::string refusal;
    std::string say(const std::string& text) override {
        said.push_back(text);
        return refusal;
    }
};

struct ChatScreen {
    ManualClock clock;
    RecordingBackend backend{clock};
    App app{backend, clock};
    ScriptedDesk desk;
    ChatWatch& watch = registerChatWindow(app);

    ChatScreen() {
        useStandardDialogs(app);
        watch.serve(&desk);
    }
    Form& form() { return app.form("Chat"); }
    void type(const std::string& text) { backend.pauseThenText(text); }
    void key(int k, bool alt = false) { backend.pauseThenKey(k, alt); }
    bool showed(const std::string& text) const { return backend.everShowed(text); }
    std::vector<std::string> rows;  // the list's rows at each look, joined by "|"
    void look() {
        backend.then([this] {
            std::string all;
            const ListBox& list = form().listBox(kChatLines);
            for (int i = 0; i < list.listCount(); ++i) all += list.list(i) + "|";
            rows.push_back(all);
        });
    }
};

TEST(ChatWindow, ATypedLineGoesToTheDeskOnOkOrEnterAndNothingOnCancel) {
    struct Case {
        const char* what;
        std::string typed;
        int close;  // the key that ends it
        bool alt;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {"Enter", "  good pick  ", Key::Enter, false, {"good pick"}},
        {"Alt+O", "trade?", 'o', true, {"trade?"}},
        {"Esc", "never mind", Key::Escape, false, {}},
        {"Alt+C", "never mind", 'c', true, {}},
        {"blank", "   ", Key::Enter, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChatScreen s;
        s.type(c.typed);
        s.key(c.close, c.alt);
        showChat(s.app, s.watch);
        EXPECT_EQ(s.desk.said, c.said);
        EXPECT_FALSE(s.app.isLoaded("Chat"));
        EXPECT_TRUE(s.showed("Your Line (at most 200 characters) :"));
    }
}

TEST(ChatWindow, NoMoreThan200CharactersAreTyped) {
    ChatScreen s;
    s.type(std::string(150, 'a') + std::string(100, 'b'));
    s.key(Key::Backspace);
    s.type("z!");
    s.key(Key::Enter);
    showChat(s.app, s.watch);
    ASSERT_EQ(s.desk.said.size(), 1u);
    EXPECT_EQ(s.desk.said[0], std::string(150, 'a') + std::string(49, 'b') + "z");
}

TEST(ChatWindow, ARefusalIsShownAndTheLineStaysToBeSentAgain) {
    ChatScreen s;
    s.backend.then([&s] { s.desk.refusal = "The Host Has Gone"; });
    s.type("anyone there");
    s.key(Key::Enter);
    s.backend.then([&s] {
        EXPECT_TRUE(s.app.isLoaded("Chat"));
        EXPECT_EQ(s.form().label(kChatStatus).shownCaption(), "The Host Has Gone");
        EXPECT_EQ(s.form().textBox(kChatText).text(), "anyone there");
        s.desk.refusal.clear();
    });
    s.key(Key::Enter);
    showChat(s.app, s.watch);
    EXPECT_EQ(s.desk.said, (std::vector<std::string>{"anyone there", "anyone there"}));
    EXPECT_FALSE(s.app.isLoaded("Chat"));
}

TEST(ChatWindow, ListsTheLinesHeardNewestLastAndOneThatComesWhileItIsOpen) {
    ChatScreen s;
    s.watch.heard("alice", "hello", 0);
    s.watch.heard("bob", std::string(40, 'x') + " " + std::string(40, 'y'), 3);
    s.look();
    s.backend.then([&s] { s.watch.heard("carol", "late", 4); });
    s.look();
    s.key(Key::Escape);
    showChat(s.app, s.watch);
    ASSERT_EQ(s.rows.size(), 2u);
    // A line wider than the list goes on in the next row.
    const std::string before =
        "alice: hello|bob: " + std::string(40, 'x') + "|" + std::string(40, 'y') + "|";
    EXPECT_EQ(s.rows[0], before);
    EXPECT_EQ(s.rows[1], before + "carol: late|");
    EXPECT_TRUE(s.desk.said.empty());
    // Closed, the window hears no more.
    s.watch.heard("dave", "after", 5);
    EXPECT_EQ(s.watch.lines().size(), 4u);
}

TEST(ChatWindow, TheLinesHeardAreShownInTheCodePageWithNoControl) {
    struct Case {
        std::string said;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"plain words", "plain words"},
        {"caf\xc3\xa9 \xc3\x9c", "caf\x82 \x9a"},  // é, Ü: their glyphs' bytes
        {"a\x1b[2Jb", "a?[2Jb"},                   // ESC
        {"tab\there\x7f", "tab?here?"},            // a C0 control and DEL
        {"\xc2\x9b"
         "31m",
         "?31m"},                         // C1 CSI
        {"\xff\xfe", "??"},               // not UTF-8
        {"\xc3", "?"},                    // cut short
        {"\xc0\xaf", "??"},               // overlong
        {"\xed\xa0\x80", "???"},          // a surrogate
        {"\xf0\x9f\x98\x80 ok", "? ok"},  // no glyph in the code page
        {std::string(250, 'w'), std::string(200, 'w')},
    };
    for (const Case& c : cases) {
        ChatWatch watch;
        watch.heard(
            "\x1b]0;evil\x07"
            "bob",
            c.said, 0);
        ASSERT_EQ(watch.lines().size(), 1u);
        EXPECT_EQ(watch.lines().back().text, c.shown) << c.said;
        EXPECT_EQ(watch.lines().back().from, "?]0;evil?bob");
    }
}

TEST(ChatWindow, KeepsTheNewestHundredLines) {
    ChatWatch watch;
    int told = 0;
    const int id = watch.listen([&told] { ++told; });
    for (int i = 1; i <= 130; ++i) watch.heard("u", std::to_string(i), i);
    watch.unlisten(id);
    watch.heard("u", "unheard", 131);
    EXPECT_EQ(told, 130);
    ASSERT_EQ(watch.lines().size(), ChatWatch::kKept);
    EXPECT_EQ(watch.lines().front().text, "32");
    EXPECT_EQ(watch.lines().back().text, "unheard");
}

TEST(ChatWindow, RowsBreakAtBlanksAndEveryRowFitsItsWidth) {
    struct Case {
        std::string text;
        std::size_t width;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {"short", 30, {">> al: short"}},
        {"one two three four five", 20, {">> al: one two three", "   four five"}},
        {std::string(30, 'x'),
         20,
         {">> al: " + std::string(13, 'x'), "   " + std::string(17, 'x')}},
        {"a    b", 9, {">> al: a", "   b"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> rows = chatRows({"al", c.text, 0}, ">> ", c.width);
        EXPECT_EQ(rows, c.rows) << c.text;
        for (const std::string& row : rows) EXPECT_LE(row.size(), c.width) << row;
    }
}

TEST(ChatWindow, NothingOpensWhileNoRoomIsServed) {
    ChatScreen s;
    s.watch.serve(nullptr);
    showChat(s.app, s.watch);  // no script: a window waiting would throw
    EXPECT_FALSE(s.app.isLoaded("Chat"));
    EXPECT_FALSE(s.showed("Said In The Room"));
}

}  // namespace

}  // namespace zandrel
