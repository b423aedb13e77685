// The Player Evaluation screen as a draft room, on the headless screen: the
// best available list each turn opens on, finding by typing, the Score
// sort, the needs and the place in the draft, the queue.
#include <gtest/gtest.h>

#include "windows/eval/eval_screen.h"

namespace zandrel {

namespace {

constexpr std::int16_t kQB = 0x0000, kHB = 0x020F, kWR = 0x0410, kK = 0x0D0D, kCB = 0x0B13;

// Four players of three positions, ranked by team 1's profile: Thornbury,
// Bell, Able, Kick; Cole is of a category the team may not draft now.
struct Room : EvalScreen {
    int able, bell, thornbury, kick, cole;
    Room() {
        able = add("Al", "Able", kQB, {10, 20, 30, 40, 50, 60, 70, 80}, 4);
        bell = add("Bo", "Bell", kHB, {90, 10, 10, 10, 10, 10, 10, 10}, 2);
        thornbury = add("Hal", "Thornbury", kWR, {50, 50, 50, 50, 50, 50, 50, 50}, 6);
        kick = add("Kim", "Kick", kK, {5, 5, 5, 5, 5, 5, 5, 5}, 9);
        cole = add("Cy", "Cole", kCB, {99, 99, 99, 99, 99, 99, 99, 99}, 1);
        ranked = {{thornbury, 2.25f}, {cole, 2.0f}, {bell, 1.5f}, {able, -0.5f}, {kick, -1.25f}};
        turn.recommendedPlayer = thornbury;
    }
    void openRoom() {
        open();
        turn.openCategories[7] = false;  // DB filled
    }
};

TEST(DraftRoom, EachTurnOpensOnTheBestAvailableWithTheRecommendationHighlighted) {
    Room s;
    s.turn.recommendedPlayer = s.bell;  // needs filled elsewhere: not the best ranked
    s.openRoom();
    s.check([&] {
        EXPECT_EQ(s.lines(),
                  (std::vector<std::string>{"B. Bell      HB  1.50", "H. Thornbury WR  2.25",
                                            "A. Able      QB -0.50", "K. Kick      KK -1.25"}));
        EXPECT_EQ(s.label("Label1", 0), "All");
        EXPECT_EQ(s.label("Label1", 1), "Score");
        EXPECT_EQ(s.list().listIndex(), 0);
        EXPECT_EQ(s.label("Label2"), "B. Bell        1.50");
        EXPECT_EQ(s.label("Label3", 8), "HB");
    });
    MessageSeen question;
    // The recommended player in 3 keys: Enter, then Yes.
    s.key(Key::Enter);
    s.answerMessage(question, 'y');
    const PickAnswer answer = s.ask();
    EXPECT_EQ(answer.chosenPlayer(), s.bell);
    EXPECT_EQ(question.text, "Are you sure you want to select B. Bell HB");
    EXPECT_LE(s.user.actionsTaken(), 3);
}

TEST(DraftRoom, TypedLettersFindPlayersByFirstOrLastNameWhateverTheCase) {
    Room s;
    s.openRoom();
    s.type("HAL");
    s.check([&] {
        EXPECT_EQ(s.label("Label9"), "Find: HAL");
        EXPECT_EQ(s.lines(), std::vector<std::string>{"H. Thornbury  WR 2.25"});
        EXPECT_EQ(s.label("Label1", 0), "All");
        EXPECT_TRUE(s.form().visible());  // no button pressed by the letters
    });
    s.key(Key::Backspace);
    s.key(Key::Backspace);
    s.check([&] {
        EXPECT_EQ(s.label("Label9"), "Find: H");
        EXPECT_EQ(s.lines(), std::vector<std::string>{"H. Thornbury  WR 2.25"});
    });
    s.type("e");  // "he": nobody
    s.check([&] { EXPECT_TRUE(s.lines().empty()); });
    s.key(Key::Escape);
    s.check([&] {
        EXPECT_EQ(s.label("Label9"), "Find: ");
        EXPECT_EQ(s.lines().size(), 4u);
        EXPECT_TRUE(s.form().visible());
    });
    s.type("l");  // Bell, Able, Hal Thornbury, but never Cole (no DB wanted)
    s.check([&] {
        EXPECT_EQ(s.lines(),
                  (std::vector<std::string>{"H. Thornbury WR  2.25", "B. Bell      HB  1.50",
                                            "A. Able      QB -0.50"}));
    });
    s.alt('f');
    EXPECT_EQ(s.ask().chosenPlayer(), 0);
}

TEST(DraftRoom, APlayerNamedIsDraftedInAtMostEightKeys) {
    Room s;
    s.openRoom();
    MessageSeen question;
    s.type("able");
    s.key(Key::Enter);
    s.answerMessage(question, 'y');
    const PickAnswer answer = s.ask();
    EXPECT_EQ(answer.chosenPlayer(), s.able);
    EXPECT_EQ(question.text, "Are you sure you want to select A. Able QB");
    EXPECT_LE(s.user.actionsTaken(), 8);
}

TEST(DraftRoom, FindMatchesEveryWordInAnyOrderAndACodeAndColonListsAPosition) {
    struct Case {
        std::string typed;
        std::vector<std::string> lines;  // by surname
        std::string head;                // Label1(0)
        std::string status;              // Label11
    };
    const std::vector<Case> cases = {
        {"hal thorn", {"Thornbury"}, "All", ""},
        {"thorn hal", {"Thornbury"}, "All", ""},
        {"al able", {"Able"}, "All", ""},
        {"able al  ", {"Able"}, "All", ""},
        {"al", {"Thornbury", "Able"}, "All", ""},
        {"QB:", {"Able"}, "QB", ""},
        {"rb:", {"Bell"}, "RB", ""},
        {"R:", {"Thornbury"}, "R", ""},
        {"wr:", {"Thornbury"}, "WR", ""},
        {"K:", {"Kick"}, "K", ""},
        {"KK:", {"Kick"}, "KK", ""},
        {"qb: able", {"Able"}, "QB", ""},
        {"gary orr", {}, "All", "No Player Matches \"gary orr\""},
        {"qb: bell", {}, "QB", "No Player Matches \"qb: bell\""},
        // DB filled: no cornerback is offered, and the screen says so.
        {"CB:", {}, "CB", "No Player Of That Position Is Available"},
        {"XY:", {}, "All", "No Position Is Called XY"},
    };
    for (const Case& c : cases) {
        Room s;
        s.turn.takeBackStatus = "";
        s.openRoom();
        s.type(c.typed);
        s.check([&] {
            std::vector<std::string> surnames;
            for (const std::string& line : s.lines())
                surnames.push_back(line.substr(3, line.find(' ', 3) - 3));
            EXPECT_EQ(surnames, c.lines) << c.typed;
            EXPECT_EQ(s.label("Label1", 0), c.head) << c.typed;
            EXPECT_EQ(s.label("Label11"), c.status) << c.typed;
            EXPECT_EQ(s.list().listIndex(), c.lines.empty() ? -1 : 0) << c.typed;
        });
        // Esc empties the find box, and the message with it.
        s.key(Key::Escape);
        s.check([&] {
            EXPECT_EQ(s.label("Label11"), "") << c.typed;
            EXPECT_EQ(s.lines().size(), 4u) << c.typed;
        });
        s.alt('f');
        s.ask();
    }
}

TEST(DraftRoom, TheBestAtAPositionIsListedInThreeKeysAndDraftedInFive) {
    Room s;
    const int ace = s.add("Ace", "Passer", kQB, {60, 60, 60, 60, 60, 60, 60, 60});
    s.ranked.insert(s.ranked.begin() + 1, {ace, 2.1f});
    s.openRoom();
    MessageSeen question;
    s.type("qb:");
    s.check([&] {
        EXPECT_EQ(s.lines(),
                  (std::vector<std::string>{"A. Passer    QB  2.10", "A. Able      QB -0.50"}));
        EXPECT_EQ(s.list().listIndex(), 0);
        EXPECT_EQ(s.label("Label2"), "A. Passer      2.10");
    });
    s.key(Key::Enter);
    s.answerMessage(question, 'y');
    EXPECT_EQ(s.ask().chosenPlayer(), ace);
    EXPECT_EQ(question.text, "Are you sure you want to select A. Passer QB");
    EXPECT_LE(s.user.actionsTaken(), 5);
}

TEST(DraftRoom, APositionButtonListsBestFirstAndEverySortMakesTheFirstLineCurrent) {
    Room s;
    const int ace = s.add("Ace", "Passer", kQB, {60, 60, 60, 60, 60, 60, 60, 60});
    s.ranked.insert(s.ranked.begin() + 1, {ace, 2.1f});
    s.openRoom();
    s.press("Command2", 0);  // QB
    s.check([&] {
        EXPECT_EQ(s.lines(),
                  (std::vector<std::string>{"A. Passer    QB  2.10", "A. Able      QB -0.50"}));
        EXPECT_EQ(s.label("Label1", 1), "Score");
        EXPECT_EQ(s.list().listIndex(), 0);
    });
    s.press("Command2", 0);  // the surname order, no line current
    s.check([&] {
        EXPECT_EQ(s.lines(), (std::vector<std::string>{"A. Able        ", "A. Passer      "}));
        EXPECT_EQ(s.label("Label1", 1), "");
        EXPECT_EQ(s.list().listIndex(), -1);
    });
    s.press("Command3", 1);  // AG: Passer first, and current
    s.check([&] {
        EXPECT_EQ(s.lines(), (std::vector<std::string>{"A. Passer      60", "A. Able        20"}));
        EXPECT_EQ(s.list().listIndex(), 0);
    });
    s.press("Command5", 0);  // Score: the first line current again
    s.check([&] {
        EXPECT_EQ(s.lines().front(), "A. Passer    QB  2.10");
        EXPECT_EQ(s.list().listIndex(), 0);
        s.form().setFocus(s.list());
        s.user.pushKey(Key::Down);
    });
    // The confirmation names the position, not the score.
    MessageSeen question;
    s.key(Key::Enter);
    s.answerMessage(question, 'y');
    EXPECT_EQ(s.ask().chosenPlayer(), s.able);
    EXPECT_EQ(question.text, "Are you sure you want to select A. Able QB");
}

TEST(DraftRoom, TheStreamsKeysAsTheScreenComesUpNeverStartAFind) {
    Room s;
    s.openRoom();
    // F and B (the stream's keys) just as the screen shows: dropped, as is
    // their repeat; the list stays whole.
    s.type("fFbB");
    s.check([&] {
        EXPECT_EQ(s.label("Label9"), "Find: ");
        EXPECT_EQ(s.lines().size(), 4u);
        s.clock.advance(100);
        s.user.pushText("f");
    });
    s.check([&] {
        EXPECT_EQ(s.label("Label9"), "Find: ");
        // Any other letter is a name at once, and then F and B are letters.
        s.user.pushText("hf");
    });
    s.check([&] {
        EXPECT_EQ(s.label("Label9"), "Find: hf");
        s.user.pushKey(Key::Escape);
    });
    s.check([&] {
        // Later, F is a letter like any other.
        s.clock.advance(1000);
        s.user.pushText("b");
    });
    s.check([&] { EXPECT_EQ(s.label("Label9"), "Find: b"); });
    s.alt('f');
    s.ask();
}

TEST(DraftRoom, AHeldEnterNeverAnswersTheQuestionButADeliberateOneDoes) {
    Room s;
    s.openRoom();
    s.check([&] { s.clock.advance(1000); });
    s.key(Key::Enter);  // asks
    // Its repeat at once, and 200 ms on: both dropped; the question stays.
    s.key(Key::Enter);
    s.check([&] {
        ASSERT_EQ(s.app.activeForm()->name(), "MsgBox");
        s.clock.advance(200);
        s.user.pushKey(Key::Enter);
    });
    MessageSeen question;
    s.check([&] {
        ASSERT_EQ(s.app.activeForm()->name(), "MsgBox");
        s.clock.advance(150);
    });
    s.answerMessage(question);  // 350 ms after it was shown: Yes
    EXPECT_EQ(s.ask().chosenPlayer(), s.thornbury);
    EXPECT_EQ(question.text, "Are you sure you want to select H. Thornbury WR");
}

TEST(DraftRoom, AutoDraftTheRestIsASwitchBesideTheQueuesAndShowsItsState) {
    Room s;
    s.withQueue();
    s.openRoom();
    s.check([&] {
        EXPECT_TRUE(s.form().button("Command5", 5).shown());
        EXPECT_EQ(s.form().button("Command5", 5).shownCaption(), "Auto-Draft The Rest: Off");
        s.user.pushKey('d', true);
    });
    s.check([&] {
        EXPECT_TRUE(s.queue.queue().autoDraft(1));
        EXPECT_FALSE(s.queue.queue().autoPick(1));
        EXPECT_EQ(s.form().button("Command5", 5).shownCaption(), "Auto-Draft The Rest: On");
        s.app.flush();
        EXPECT_TRUE(s.user.everShowed("Auto-Draft The Rest: On"));
        s.user.pushKey('d', true);
    });
    s.check([&] { EXPECT_FALSE(s.queue.queue().autoDraft(1)); });
    s.alt('f');
    s.ask();
    // A screen without queues offers neither switch.
    Room plain;
    plain.openRoom();
    plain.check([&] { EXPECT_FALSE(plain.form().button("Command5", 5).shown()); });
    plain.alt('f');
    plain.ask();
}

TEST(DraftRoom, ScoreSortsAnyListAndAllReturnsToTheBestAvailable) {
    Room s;
    s.openRoom();
    s.press("Command2", 0);  // QB: best first, with the score
    s.check([&] { EXPECT_EQ(s.lines(), std::vector<std::string>{"A. Able      QB -0.50"}); });
    s.press("Command2", 0);  // again: the surname order
    s.check([&] { EXPECT_EQ(s.lines(), std::vector<std::string>{"A. Able        "}); });
    s.press("Command2", 1);  // RB
    s.press("Command2", 1);
    s.press("Command5", 0);  // Score
    s.check([&] {
        EXPECT_EQ(s.lines(), std::vector<std::string>{"B. Bell       HB 1.50"});
        EXPECT_EQ(s.label("Label1", 1), "Score");
    });
    s.press("Command3", 0);  // AC on the best available: the value column
    s.alt('l');
    s.check([&] {
        EXPECT_EQ(s.lines().size(), 4u);
        EXPECT_EQ(s.label("Label1", 0), "All");
    });
    s.press("Command3", 0);
    s.check([&] {
        EXPECT_EQ(s.lines(),
                  (std::vector<std::string>{"B. Bell       HB   90", "H. Thornbury  WR   50",
                                            "A. Able       QB   10", "K. Kick       KK    5"}));
        EXPECT_EQ(s.label("Label1", 1), "AC");
    });
    s.press("Command5", 0);
    s.check([&] {
        EXPECT_EQ(s.lines().front(), "H. Thornbury WR  2.25");
        EXPECT_EQ(s.lines().back(), "K. Kick      KK -1.25");
    });
    s.alt('f');
    s.ask();
}

TEST(DraftRoom, ShowsTheNeedsAndThePlaceInTheDraft) {
    Room s;
    s.turn.needs = {1, 2, 0, 0, 0, 0, 0, 3, 0, 0};
    const std::array<int, 10> allOpen = {2, 3, 5, 1, 5, 4, 5, 7, 1, 1};
    s.turn.pickNumber = 31;
    s.turn.picksUntilNext = 26;
    s.openRoom();
    s.check([&] {
        EXPECT_EQ(s.label("Label10"), "Needs: QB 1  RB 2  DB 3");
        EXPECT_EQ(s.label("Label12", 0), "Pick 31");
        EXPECT_EQ(s.label("Label12", 1), "26 Picks To Next");
        s.app.flush();
        EXPECT_TRUE(s.user.everShowed("Needs: QB 1  RB 2  DB 3"));
    });
    s.alt('f');
    s.ask();
    s.turn.pickNumber = 1235;
    s.turn.picksUntilNext = -1;
    s.turn.needs = allOpen;  // too wide for the row with two blanks apart
    s.check([&] {
        EXPECT_EQ(s.label("Label12", 1), "Last Turn");
        EXPECT_EQ(s.label("Label10"), "Needs: QB 2 RB 3 R 5 C 1 G/T 5 DL 4 LB 5 DB 7 K 1 P 1");
    });
    s.alt('f');
    s.ask();
}

TEST(DraftRoom, InsertAndMarkQueuePlayersWhoCarryTheMarkInEveryList) {
    Room s;
    s.withQueue();
    s.openRoom();
    s.check([&] {
        s.list().setListIndex(2);  // Able
        s.user.pushKey(Key::Insert);
    });
    s.check([&] {
        s.list().setListIndex(0);  // Thornbury
        s.user.click(s.form().button("Command5", 2));
    });
    s.check([&] {
        EXPECT_EQ(s.queue.queue().queued(1), (std::vector<int>{s.able, s.thornbury}));
        EXPECT_EQ(s.lines()[0], "H. Thornbury*WR  2.25");
        EXPECT_EQ(s.lines()[2], "A. Able     *QB -0.50");
        s.user.click(s.form().button("Command2", 0));  // QB list: the mark too
    });
    s.check([&] {
        EXPECT_EQ(s.lines(), std::vector<std::string>{"A. Able     *QB -0.50"});
        s.pool.taken.markDrafted(s.thornbury);  // taken meanwhile
        s.user.pushKey('e', true);              // Queue
    });
    s.check([&] {
        EXPECT_EQ(s.label("Label1", 0), "Queue");
        EXPECT_EQ(s.lines(),
                  (std::vector<std::string>{"A. Able      *QB     ", "H. Thornbury *WR     "}));
        // The drafted one dimmed, the other not.
        s.app.flush();
        const Rect at = s.list().screenRect();
        EXPECT_NE(s.user.frame().at(at.top, at.left + 3).fore, Color::DarkGray);
        EXPECT_EQ(s.user.frame().at(at.top + 1, at.left + 3).fore, Color::DarkGray);
        s.user.pushKey('t', true);  // Auto-Pick From Queue
    });
    s.check([&] {
        EXPECT_TRUE(s.queue.queue().autoPick(1));
        EXPECT_EQ(s.form().button("Command5", 4).shownCaption(), "Auto-Pick From Queue: On");
        s.form().setFocus(s.list());
        s.list().setListIndex(1);
        s.user.pushKey(Key::Enter);  // a drafted player cannot be selected
    });
    MessageSeen refused;
    s.answerMessage(refused);
    s.alt('f');
    EXPECT_EQ(s.ask().chosenPlayer(), 0);
    EXPECT_EQ(refused.text, "H. Thornbury Has Already Been Drafted");
}

}  // namespace

}  // namespace zandrel
