// The Player Evaluation screen's side panel on a larger terminal, on the
// headless screen: the list in full beside the window, which stays as it is
// at 80 x 25; the highlight in step with the list box; clicks and the wheel;
// queue marks and drafted players; the terminal growing and shrinking.
#include "windows/eval/eval_panel.h"

#include <gtest/gtest.h>

#include "windows/eval/eval_screen.h"

namespace zandrel {

namespace {

constexpr std::int16_t kQB = 0x0000, kHB = 0x020F, kWR = 0x0410, kCB = 0x0B13;
constexpr int kFillers = 45;

// Forty-eight players ranked by team 1's profile: Thornbury, the long-named
// Montgomeryson, Ashford, then the fillers.
struct Panel : EvalScreen {
    int thornbury, longName, ashford;
    std::vector<int> fillers;
    explicit Panel(ScreenSize size) {
        user.setSize(size);
        thornbury = add("Hal", "Thornbury", kWR, {50, 50, 50, 50, 50, 50, 50, 50}, 6);
        longName = add("Christopher", "Montgomeryson", kQB, {60, 60, 60, 60, 60, 60, 60, 60}, 4);
        ashford = add("Bartholomew", "Ashford", kHB, {40, 40, 40, 40, 40, 40, 40, 40}, 12);
        ranked = {{thornbury, 2.25f}, {longName, 2.0f}, {ashford, -1.5f}};
        for (int k = 0; k < kFillers; ++k) {
            const std::string n = std::to_string(10 + k);
            fillers.push_back(add("Fill", "Player" + n, kCB, {30, 30, 30, 30, 30, 30, 30, 30}, 1));
            ranked.emplace_back(fillers.back(), 1.0f - 0.01f * static_cast<float>(k));
        }
        turn.recommendedPlayer = thornbury;
        open();
        turn.round = 3;
        turn.pickNumber = 27;
        turn.picksUntilNext = 5;
        turn.needs = {1, 2, 0, 0, 0, 0, 0, 3, 0, 0};
    }
    const Rect& panelRect() { return form().paintBox("Panel1").screenRect(); }
    // The panel's row r as text.
    std::string panelRow(int r) {
        const Rect& at = panelRect();
        return user.row(at.top + r)
            .substr(static_cast<std::size_t>(at.left), static_cast<std::size_t>(at.width));
    }
    Color backAt(int r) { return user.frame().at(panelRect().top + r, panelRect().left + 2).back; }
    Color foreAt(int r) { return user.frame().at(panelRect().top + r, panelRect().left + 2).fore; }
};

// The classic screen's 25 rows of 80 cells, from the top left of a frame.
std::vector<std::string> classicPart(const RecordingBackend& user) {
    std::vector<std::string> rows;
    for (int r = 0; r < kScreenRows; ++r) rows.push_back(user.row(r).substr(0, kScreenCols));
    return rows;
}

// The classic screen of the same turn, at 80 x 25.
std::vector<std::string> classicScreen() {
    Panel s({25, 80});
    std::vector<std::string> rows;
    s.check([&] {
        EXPECT_FALSE(s.form().paintBox("Panel1").visible());
        EXPECT_EQ(s.user.frame().cols(), 80);
        rows = classicPart(s.user);
    });
    s.alt('f');
    s.ask();
    return rows;
}

// The heading (3 rows), a blank row and the column heads stand above the
// players at 120 x 40; the last row counts them.
constexpr int kFirstLineRow = 5;

TEST(EvalPanel, ListsThePlayersInFullBesideTheWindowWhichStaysAsAt80x25) {
    const std::vector<std::string> classic = classicScreen();
    Panel s({40, 120});
    s.check([&] {
        ASSERT_EQ(s.user.frame().cols(), 120);
        ASSERT_EQ(s.user.frame().rows(), 40);
        EXPECT_EQ(classicPart(s.user), classic);
        EXPECT_EQ(s.panelRect(), (Rect{0, 80, 40, 40}));
        const std::vector<std::string> expected = {
            "Pick 27 Of The Draft, Round 3           ", "5 Picks Until This Team's Next Turn     ",
            "Needs: QB 1  RB 2  DB 3                 ", "                                        ",
            " Player              Pos Yrs  Score Next", " Hal Thornbury       WR    6   2.25     ",
            " C. Montgomeryson    QB    4   2.00     ", " Bartholomew Ashford HB   12  -1.50     ",
            " Fill Player10       CB    1   1.00     ",
        };
        for (int r = 0; r < static_cast<int>(expected.size()); ++r)
            EXPECT_EQ(s.panelRow(r), expected[static_cast<std::size_t>(r)]) << r;
        // The recommendation highlighted, as in the list box; the others not.
        EXPECT_EQ(s.backAt(kFirstLineRow), Color::Cyan);
        EXPECT_EQ(s.backAt(kFirstLineRow + 1), Color::Blue);
        // Every row to the bottom but the last, which counts them.
        EXPECT_EQ(s.panelRow(38).substr(0, 14), " Fill Player40");
        EXPECT_EQ(s.panelRow(39), " Lines 1-34 Of 48                       ");
        // Below the window, the desktop.
        EXPECT_EQ(s.user.row(30).substr(0, 80), std::string(80, ' '));
    });
    s.alt('f');
    EXPECT_EQ(s.ask().chosenPlayer(), 0);
}

TEST(EvalPanel, MovesWithTheListAndAClickOrTheWheelWorksTheList) {
    Panel s({40, 120});
    s.key(Key::Down);
    s.key(Key::Down);
    s.check([&] {
        EXPECT_EQ(s.list().listIndex(), 2);
        EXPECT_EQ(s.backAt(kFirstLineRow), Color::Blue);
        EXPECT_EQ(s.backAt(kFirstLineRow + 2), Color::Cyan);
        // Drawn as the list box draws it without the focus.
        s.user.pushKey(Key::Tab);
    });
    s.check([&] {
        EXPECT_EQ(s.backAt(kFirstLineRow + 2), Color::White);
        EXPECT_EQ(s.foreAt(kFirstLineRow + 2), Color::Blue);
        const Rect& list = s.list().screenRect();
        EXPECT_EQ(s.user.frame().at(list.top + 2, list.left + 2).back, Color::White);
        // A click on a line of the panel selects him in the list.
        s.user.pushClick(s.panelRect().top + kFirstLineRow + 4, s.panelRect().left + 5);
    });
    s.check([&] {
        EXPECT_EQ(s.list().listIndex(), 4);
        EXPECT_EQ(s.label("Label2"), "F. Player11    0.99");
        EXPECT_EQ(s.backAt(kFirstLineRow + 4), Color::Cyan);
        EXPECT_EQ(s.backAt(kFirstLineRow + 2), Color::Blue);
        // The wheel scrolls the panel; the selection stays.
        s.user.push(Event::wheelTurn(s.panelRect().top + 20, s.panelRect().left + 5, 1));
    });
    s.check([&] {
        EXPECT_EQ(s.list().listIndex(), 4);
        EXPECT_EQ(s.panelRow(kFirstLineRow), " Fill Player10       CB    1   1.00     ");
        EXPECT_EQ(s.backAt(kFirstLineRow + 1), Color::Cyan);
        EXPECT_EQ(s.panelRow(39).substr(0, 18), " Lines 4-37 Of 48 ");
        // End in the list brings its last line into the panel's view too.
        s.user.pushKey(Key::End);
    });
    s.check([&] {
        EXPECT_EQ(s.list().listIndex(), 47);
        EXPECT_EQ(s.panelRow(38).substr(0, 14), " Fill Player54");
        EXPECT_EQ(s.backAt(38), Color::Cyan);
        // Typing narrows the panel's list with the list box's.
        s.user.pushText("ashf");
    });
    s.check([&] {
        EXPECT_EQ(s.panelRow(kFirstLineRow), " Bartholomew Ashford HB   12  -1.50     ");
        EXPECT_EQ(s.panelRow(kFirstLineRow + 1), std::string(40, ' '));
        EXPECT_EQ(s.panelRow(39).substr(0, 17), " Lines 1-1 Of 1  ");
        s.user.pushText("x");
    });
    s.check([&] {
        EXPECT_EQ(s.panelRow(kFirstLineRow), " No Players In This List                ");
        s.user.pushKey(Key::Escape);
    });
    // Clicked in the panel, then Enter: he is the one selected.
    s.user.then(
        [&] { s.user.pushClick(s.panelRect().top + kFirstLineRow + 2, s.panelRect().left + 30); });
    MessageSeen question;
    s.key(Key::Enter);
    s.answerMessage(question, 'y');
    EXPECT_EQ(s.ask().chosenPlayer(), s.ashford);
    EXPECT_EQ(question.text, "Are you sure you want to select B. Ashford HB");
}

TEST(EvalPanel, MarksQueuedPlayersAndDimsDraftedOnes) {
    Panel s({40, 120});
    s.withQueue();
    s.key(Key::Insert);  // Thornbury
    s.key(Key::Down);
    s.key(Key::Insert);  // Montgomeryson
    s.check([&] {
        EXPECT_EQ(s.panelRow(kFirstLineRow).substr(0, 14), "*Hal Thornbury");
        EXPECT_EQ(s.panelRow(kFirstLineRow + 1).substr(0, 17), "*C. Montgomeryson");
        EXPECT_EQ(s.panelRow(kFirstLineRow + 2).substr(0, 2), " B");
        s.pool.taken.markDrafted(s.thornbury);  // taken meanwhile
        s.user.pushKey('e', true);              // Queue
    });
    s.check([&] {
        EXPECT_EQ(s.panelRow(kFirstLineRow).substr(0, 14), "*Hal Thornbury");
        EXPECT_EQ(s.panelRow(kFirstLineRow + 1).substr(0, 17), "*C. Montgomeryson");
        EXPECT_EQ(s.panelRow(39).substr(0, 17), " Lines 1-2 Of 2  ");
        s.list().setListIndex(-1);
    });
    s.check([&] {
        s.app.flush();
        EXPECT_EQ(s.foreAt(kFirstLineRow), Color::DarkGray);
        EXPECT_EQ(s.foreAt(kFirstLineRow + 1), Color::White);
        s.user.pushKey('f', true);
    });
    EXPECT_EQ(s.ask().chosenPlayer(), 0);
}

// A resize during the turn lays the screen out again: the panel right of the
// window, under it on a terminal only taller, gone at 80 x 25, where the
// screen is the classic one again byte for byte.
TEST(EvalPanel, FollowsTheTerminalGrowingAndShrinkingDuringTheTurn) {
    const std::vector<std::string> classic = classicScreen();
    Panel s({40, 120});
    auto resize = [&](int rows, int cols) {
        s.user.then([&s, rows, cols] {
            s.user.setSize({rows, cols});
            s.user.push(Event::resize(rows, cols));
        });
    };
    s.key(Key::Down);
    resize(25, 80);
    s.check([&] {
        ASSERT_EQ(s.user.frame().cols(), 80);
        ASSERT_EQ(s.user.frame().rows(), 25);
        EXPECT_FALSE(s.form().paintBox("Panel1").visible());
        std::vector<std::string> now = classicPart(s.user);
        // The same screen but for the line moved to and the player it shows.
        EXPECT_EQ(now[0], classic[0]);
        EXPECT_EQ(now[24], classic[24]);
        EXPECT_EQ(now[5], classic[5]);
    });
    s.key(Key::Up);
    s.check([&] { EXPECT_EQ(classicPart(s.user), classic); });
    resize(40, 100);
    s.check([&] {
        ASSERT_EQ(s.user.frame().cols(), 100);
        EXPECT_EQ(s.panelRect(), (Rect{25, 0, 15, 80}));
        EXPECT_EQ(s.panelRow(0).substr(0, 29), "Pick 27 Of The Draft, Round 3");
        // The name column as wide as the longest name a record holds.
        EXPECT_EQ(s.panelRow(kFirstLineRow).substr(0, 31),
                  " Hal Thornbury" + std::string(14, ' ') + " WR");
        // The full name has the room there.
        EXPECT_EQ(s.panelRow(kFirstLineRow + 1).substr(0, 28), " Christopher Montgomeryson  ");
        EXPECT_EQ(s.panelRow(14).substr(0, 17), " Lines 1-9 Of 48 ");
        EXPECT_EQ(classicPart(s.user), classic);
    });
    resize(30, 130);
    s.check([&] {
        EXPECT_EQ(s.panelRect(), (Rect{0, 80, 30, EvalPanel::kWidest}));
        EXPECT_EQ(s.panelRow(kFirstLineRow + 1).substr(0, 28), " Christopher Montgomeryson  ");
        EXPECT_EQ(s.panelRow(29).substr(0, 18), " Lines 1-24 Of 48 ");
        // Too narrow and too short for a panel: none.
        s.user.setSize({30, 110});
        s.user.push(Event::resize(30, 110));
    });
    s.check([&] {
        EXPECT_FALSE(s.form().paintBox("Panel1").visible());
        EXPECT_EQ(classicPart(s.user), classic);
        EXPECT_EQ(s.user.row(3).substr(80), std::string(30, ' '));
        s.user.pushKey('f', true);
    });
    EXPECT_EQ(s.ask().chosenPlayer(), 0);
}

TEST(EvalPanel, PlacesItselfWhereTheTerminalHasTheRoom) {
    struct Case {
        int rows, cols;
        Rect at;
    };
    const Case cases[] = {
        {25, 80, {}},
        {40, 80, {25, 0, 15, 80}},
        {34, 80, {}},
        {35, 80, {25, 0, 10, 80}},
        {25, 116, {}},
        {25, 117, {0, 80, 25, 37}},
        {60, 200, {0, 80, 60, EvalPanel::kWidest}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.cols));
        EXPECT_EQ(EvalPanel::placeOn(c.rows, c.cols), c.at);
    }
}

TEST(EvalPanel, BreaksTheNeedsAtTheirGaps) {
    const std::string needs = "Needs: QB 2  RB 3  R 4  C 1  G/T 4  DL 4  LB 4  DB 6  K 1  P 1";
    EXPECT_EQ(EvalPanel::wrapNeeds(needs, 40),
              (std::vector<std::string>{"Needs: QB 2  RB 3  R 4  C 1  G/T 4  DL 4",
                                        "       LB 4  DB 6  K 1  P 1"}));
    EXPECT_EQ(EvalPanel::wrapNeeds("Needs: none", 40), std::vector<std::string>{"Needs: none"});
}

// A name's control bytes are cells like any other: drawn as their glyphs by
// the terminal, never sent to it as they are.
TEST(EvalPanel, ControlBytesInANameStayCells) {
    const std::string first("J\x1b[2J\x07", 6);
    EvalScreen odd;
    odd.user.setSize({40, 120});
    const int player = odd.add(first, "Nix", kQB);
    odd.ranked = {{player, 1.0f}};
    odd.turn.recommendedPlayer = player;
    odd.open();
    odd.check([&] {
        const Rect& at = odd.form().paintBox("Panel1").screenRect();
        // "Needs: none", a blank row, the column heads, then his line.
        const int row = at.top + 3;
        const std::string name = first + " Nix";
        for (std::size_t i = 0; i < name.size(); ++i)
            EXPECT_EQ(odd.user.frame().at(row, at.left + 1 + static_cast<int>(i)).ch,
                      static_cast<std::uint8_t>(name[i]))
                << i;
        odd.user.pushKey('f', true);
    });
    EXPECT_EQ(odd.ask().chosenPlayer(), 0);
}

}  // namespace

}  // namespace zandrel
