// The Draft Board on the headless screen: a hand-made snake draft of three
// teams, two rounds and a pick being made in the third.
#include "windows/board/board_window.h"

#include <gtest/gtest.h>

#include <cstring>

#include "league/positions.h"
#include "ui/base/canvas.h"
#include "ui/dialogs/standard_dialogs.h"
#include "ui/forms/app.h"
#include "ui/terminal/headless_backend.h"
#include "windows/board/board_layout.h"

namespace zandrel {

namespace {

constexpr std::int16_t kQB = 0x0000, kHB = 0x020F, kWR = 0x0410, kDE = 0x0812, kK = 0x0D0D,
                       kCB = 0x0B13;

DraftPick makePick(int number, int round, int team, const std::string& first,
                   const std::string& last, std::int16_t position) {
    DraftPick pick;
    pick.number = number;
    pick.round = round;
    pick.team = team;
    pick.teamName = "Team " + std::to_string(team);
    pick.player = 100 + number;
    std::memcpy(pick.record.bytes.data() + PlayerLayout::kFirstNameOffset, first.data(),
                first.size());
    std::memcpy(pick.record.bytes.data() + PlayerLayout::kLastNameOffset, last.data(), last.size());
    pick.record.bytes[PlayerLayout::kPositionOffset] = static_cast<std::uint8_t>(position & 0xFF);
    pick.record.bytes[PlayerLayout::kPositionOffset + 1] = static_cast<std::uint8_t>(position >> 8);
    pick.fullName = first + " " + last;
    pick.shortLabel = positionShortLabel(position);
    pick.years = number;
    for (int k = 0; k < 8; ++k) pick.ratings[static_cast<std::size_t>(k)] = 40 + k + number;
    pick.rank = number;
    pick.score = 2.5f - static_cast<float>(number) / 4;
    pick.reason = "Profile pick: ranked " + std::to_string(number) + ".";
    return pick;
}

struct Board {
    ManualClock clock;
    HeadlessBackend backend;
    App app{backend, clock};
    std::vector<DraftPick> picks;
    BoardContent content;

    Board() {
        useStandardDialogs(app);
        // Draft order: team 2, then 3, then 1.
        content.draftOrder = {0, 2, 3, 1};
        content.teamNames = {"", "Team 1", "Team 2", "Team 3"};
        content.type = DraftType::Snake;
        picks = {makePick(1, 1, 2, "Al", "Able", kQB),  makePick(2, 1, 3, "Bo", "Baker", kHB),
                 makePick(3, 1, 1, "Cy", "Cole", kWR),  makePick(4, 2, 1, "Di", "Dunn", kDE),
                 makePick(5, 2, 3, "Ed", "Evers", kK),  makePick(6, 2, 2, "Fay", "Fontaine", kCB),
                 makePick(7, 3, 2, "Gus", "Grant", kQB)};
        content.picks = &picks;
        content.turnRound = 3;
        content.turnTeam = 3;
        registerBoardWindow(app, [this] { return content; });
        // Something to come back to.
        static const FormLayout under{.name = "Under", .caption = "Under"};
        app.registerForm(under);
        app.form("Under").show();
    }
    Form& form() { return app.form("Board"); }
    // Twelve teams, "Club 1" to "Club 12", drafting in that order.
    void twelveClubs() {
        content.draftOrder = {0};
        content.teamNames = {""};
        for (int t = 1; t <= 12; ++t) {
            content.draftOrder.push_back(t);
            content.teamNames.push_back("Club " + std::to_string(t));
        }
    }
    // Opens the board, works the script, and returns once it is closed; the
    // screen is read at `look` (the script's length before the Esc).
    void open() {
        try {
            showDraftBoard(app);
        } catch (const ScriptExhausted&) {
        }
    }
    // Where the board box stands on the screen: the layout's place until it
    // is painted, then where the paint put it.
    Rect box() {
        const Control& b = form().paintBox("Board1");
        if (!b.screenRect().empty()) return b.screenRect();
        const Rect inner = form().interior();
        return {inner.top + b.top(), inner.left + b.left(), b.height(), b.width()};
    }
    std::string cellAt(int row, int column) {
        const Rect b = box();
        return backend.row(b.top + row)
            .substr(static_cast<std::size_t>(b.left + BoardView::kRowHeadWidth +
                                             (column - 1) * BoardView::kCellStep),
                    BoardView::kCellWidth);
    }
    const Cell& cellLook(int row, int column) {
        const Rect b = box();
        return backend.frame().at(
            b.top + row, b.left + BoardView::kRowHeadWidth + (column - 1) * BoardView::kCellStep);
    }
};

TEST(BoardWindow, RoundsAsRowsTeamsInDraftOrderSnakeRoundsRightToLeft) {
    Board b;
    b.backend.pushKey(Key::Up);  // the cursor off the pick being made
    b.open();
    const Rect box = b.box();
    const std::string header = b.backend.row(box.top);
    EXPECT_EQ(b.cellAt(0, 1), "Team 2       ");
    EXPECT_EQ(b.cellAt(0, 2), "Team 3       ");
    EXPECT_EQ(b.cellAt(0, 3), "Team 1       ");
    // Round 1 left to right, round 2 right to left.
    const std::vector<std::vector<std::string>> rows = {
        {"A. Able    QB", "B. Baker   HB", "C. Cole    WR"},
        {"F. Fontain CB", "E. Evers   KK", "D. Dunn    DE"},
        {"G. Grant   QB", " picking now ", "             "},
    };
    const std::vector<std::vector<int>> numbers = {{1, 2, 3}, {6, 5, 4}, {7, 0, 0}};
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE("round " + std::to_string(r));
        EXPECT_EQ(b.backend.row(box.top + r).substr(static_cast<std::size_t>(box.left), 3),
                  " " + std::string(1, ' ') + std::to_string(r));
        const std::uint8_t arrow = b.backend.frame().at(box.top + r, box.left + 3).ch;
        EXPECT_EQ(arrow, r % 2 == 0 ? Glyph::ArrowLeft : Glyph::ArrowRight);
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(b.cellAt(r, c),
                      rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)])
                << "column " << c;
            const int number =
                numbers[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
            if (number == 0 || (r == 2 && c == 2)) continue;  // empty, or the cursor
            const DraftPick& pick = b.picks[static_cast<std::size_t>(number - 1)];
            EXPECT_EQ(b.cellLook(r, c).fore, kCategoryColors[static_cast<std::size_t>(
                                                 positionCategory(pick.record.positionCode()))])
                << "column " << c;
            EXPECT_EQ(b.cellLook(r, c).back, Color::Black) << "column " << c;
        }
    }
    // The pick being made, marked.
    EXPECT_EQ(b.cellLook(3, 2).back, Color::Red);
    EXPECT_NE(b.cellLook(2, 2).back, Color::Black);
    // The legend names each category in its colour.
    const Rect inner = b.form().interior();
    for (int k = 1; k <= 10; ++k) {
        const Label& legend = b.form().label("Label1", k);
        EXPECT_EQ(legend.foreColor(), kCategoryColors[static_cast<std::size_t>(k)]);
        EXPECT_EQ(b.backend.frame().at(inner.top + legend.top(), inner.left + legend.left()).fore,
                  kCategoryColors[static_cast<std::size_t>(k)]);
    }
}

struct MoveCase {
    const char* what;
    std::function<void(Board&)> script;
    int topRound;
    const char* detail;  // the start of the bottom line's text
};

// A human-owned team's header has the mark after its name, in the mark's
// own colour; the F1 box says what the mark means.
TEST(BoardWindow, AHumanOwnedTeamIsMarkedAfterItsName) {
    Board b;
    b.content.teamNames = {"", "Team 1", "Thirteen chars", "Team 3"};
    b.content.humanOwned = {false, true, true, false};
    b.backend.pushKey(Key::F1);
    b.open();
    EXPECT_EQ(b.cellAt(0, 3), "Team 1*      ");  // team 1 drafts third
    EXPECT_EQ(b.cellAt(0, 1), "Thirteen cha*");  // cut to leave room for it
    EXPECT_EQ(b.cellAt(0, 2), "Team 3       ");
    const Rect box = b.box();
    const int x = box.left + BoardView::kRowHeadWidth + 2 * BoardView::kCellStep + 6;
    EXPECT_EQ(b.backend.frame().at(box.top, x).fore, Color::LightMagenta);
    bool legend = false;
    for (int r = 0; r < kScreenRows; ++r)
        legend |= b.backend.row(r).find("A Human-Owned Team") != std::string::npos;
    EXPECT_TRUE(legend) << "the F1 box does not say what the mark means";
}

// A letter moves the cursor to the next team whose name starts with it, the
// mark to the next human-owned team; the round stays. Enter shows the pick
// under the cursor in full, its reason unabridged.
TEST(BoardWindow, LettersAndTheMarkJumpToATeamsColumnAndEnterShowsThePick) {
    struct Case {
        std::vector<int> keys;
        std::string team;  // in the cursor's line afterwards
    };
    // Columns by draft order: Bears, Otters, Owls; the cursor starts on the
    // pick being made, Otters' in round 3.
    const std::vector<Case> cases =
        {
            {{}, "Otters"},         {{'o'}, "Owls"},
            {{'o', 'O'}, "Otters"}, {{'b'}, "pick 7, Team 2"},
            {{'*'}, "Owls"},        {{'*', '*'}, "Owls"},
            {{'z'}, "Otters"},  // no team: nothing moves, the board stays
        };
    for (const Case& c : cases) {
        Board b;
        b.content.teamNames = {"", "Owls", "Bears", "Otters"};
        b.content.humanOwned = {false, true, false, false};
        for (int k : c.keys) b.backend.pushKey(k);
        b.open();
        ASSERT_TRUE(b.app.isLoaded("Board"));
        const std::string line = b.form().label("Label2").shownCaption();
        EXPECT_EQ(line.rfind("Round 3, " + c.team, 0), 0u) << line;
    }
    Board b;
    std::string reason = "Profile pick: ranked 7th, score 1.25; passed over 6 better-ranked:";
    for (int k = 0; k < 6; ++k) reason += " reason number " + std::to_string(k) + ",";
    reason += " the end.";
    b.picks[6].reason = reason;
    b.backend.pushKey(Key::Left);  // Gus Grant's pick, round 3
    b.backend.pushKey(Key::Enter);
    b.open();
    std::string shown;
    for (int r = 0; r < kScreenRows; ++r) shown += b.backend.row(r);
    EXPECT_NE(shown.find("the end."), std::string::npos) << shown;
    EXPECT_NE(shown.find("reason number 5"), std::string::npos) << shown;
}

TEST(BoardWindow, KeysMouseAndWheelMoveTheCursorAndTheView) {
    auto keys = [](std::vector<int> list) {
        return [list](Board& b) {
            for (int k : list) b.backend.pushKey(k);
        };
    };
    const MoveCase cases[] = {
        {"opened", keys({}), 1, "Round 3, Team 3: picking now"},
        {"up", keys({Key::Up}), 1,
         "Round 2, pick 5, Team 3: Ed Evers KK, 5 yrs; AC 45 AG 46 DI 47 EN 48 HA 49 IN 50 SP 51 "
         "ST 52; score 1.25, rank 5\rProfile pick: ranked 5."},
        {"up, left", keys({Key::Up, Key::Left}), 1, "Round 2, pick 6, Team 2: Fay Fontaine CB"},
        {"up twice, right", keys({Key::Up, Key::Up, Key::Right}), 1,
         "Round 1, pick 3, Team 1: Cy Cole WR"},
        {"left past the edge", keys({Key::Left, Key::Left, Key::Left, Key::Up}), 1,
         "Round 2, pick 6, Team 2"},
        {"end", keys({Key::End}), 30, "Round 45, Team 3: no pick yet"},
        {"end, home", keys({Key::End, Key::Home}), 1, "Round 1, pick 2, Team 3: Bo Baker HB"},
        {"page down", keys({Key::PageDown}), 17, "Round 19, Team 3: no pick yet"},
        {"page down, page up", keys({Key::PageDown, Key::PageUp}), 1, "Round 3, Team 3"},
        {"wheel down",
         [](Board& b) { b.backend.push(Event::wheelAt(b.box().top + 5, b.box().left + 20, 1)); }, 4,
         "Round 3, Team 3: picking now"},
        {"wheel down and up",
         [](Board& b) {
             b.backend.push(Event::wheelAt(b.box().top + 5, b.box().left + 20, 2));
             b.backend.push(Event::wheelAt(b.box().top + 5, b.box().left + 20, -1));
         },
         4, "Round 3, Team 3"},
        {"click on a cell",
         [](Board& b) {
             b.backend.pushClick(b.box().top + 1, b.box().left + BoardView::kRowHeadWidth + 2);
         },
         1, "Round 1, pick 1, Team 2: Al Able QB"},
        {"click on the bar's down arrow",
         [](Board& b) { b.backend.pushClick(b.box().top + 16, b.box().right() - 1); }, 2,
         "Round 3, Team 3"},
        {"click on the bar's track below the thumb",
         [](Board& b) { b.backend.pushClick(b.box().top + 12, b.box().right() - 1); }, 17,
         "Round 3, Team 3"},
        {"the bar's thumb dragged to the bottom",
         [](Board& b) {
             const int col = b.box().right() - 1;
             b.backend.push(Event::mouseDown(b.box().top + 2, col));
             b.backend.push(Event::mouseMove(b.box().top + 10, col));
             b.backend.push(Event::mouseMove(b.box().top + 17, col));
             b.backend.push(Event::mouseUp(b.box().top + 17, col));
         },
         30, "Round 3, Team 3"},
        {"a down on the track below the thumb pages and drags nothing",
         [](Board& b) {
             const int col = b.box().right() - 1;
             b.backend.push(Event::mouseDown(b.box().top + 12, col));
             b.backend.push(Event::mouseMove(b.box().top + 17, col));
             b.backend.push(Event::mouseUp(b.box().top + 17, col));
         },
         17, "Round 3, Team 3"},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        Board b;
        // Painted once, so that clicks find the box where it stands.
        b.form();
        c.script(b);
        b.open();
        const Rect box = b.box();
        const std::string first =
            b.backend.row(box.top + 1).substr(static_cast<std::size_t>(box.left), 3);
        EXPECT_EQ(std::stoi(first), c.topRound) << b.backend.screenText();
        const std::string detail = b.form().label("Label2").caption();
        EXPECT_EQ(detail.substr(0, std::string(c.detail).size()), c.detail);
    }
}

TEST(BoardWindow, EscAndExitCloseItAndTheNextOpeningStartsAfresh) {
    for (const bool byEsc : {true, false}) {
        Board b;
        b.backend.pushKey(Key::Up);
        if (byEsc)
            b.backend.pushKey(Key::Escape);
        else
            b.backend.pushKey('x', true);
        showDraftBoard(b.app);  // returns: the script never ran out
        EXPECT_FALSE(b.app.isLoaded("Board"));
        EXPECT_EQ(b.app.activeForm(), &b.app.form("Under"));
        b.open();
        EXPECT_EQ(b.form().label("Label2").caption().substr(0, 15), "Round 3, Team 3");
    }
}

TEST(BoardWindow, ManyTeamsScrollSideways) {
    Board b;
    b.twelveClubs();
    b.picks.clear();
    b.content.turnRound = 1;
    b.content.turnTeam = 12;
    b.open();
    // The pick being made is in view, at the right edge.
    EXPECT_EQ(b.cellAt(0, 5), "Club 12      ");
    EXPECT_EQ(b.cellAt(1, 5), " picking now ");
    Board again;
    again.content = b.content;
    again.content.picks = &again.picks;
    again.backend.pushKey(Key::Home);
    for (int i = 0; i < 11; ++i) again.backend.pushKey(Key::Left);
    again.open();
    EXPECT_EQ(again.cellAt(0, 1), "Club 1       ");
}

// On a larger terminal the cells grow, as far as every column fits, up to
// names that are never cut: team names in full, list names whole.
TEST(BoardWindow, CellsGrowOnALargerTerminalSoNamesAreNotCut) {
    struct Case {
        int cols;
        int width;  // of a cell
    };
    for (const Case c : {Case{80, 13}, Case{100, 18}, Case{200, 18}}) {
        SCOPED_TRACE(c.cols);
        Board b;
        b.content.teamNames = {"", "Team 1", "Sixteen Letters!", "Team 3"};
        b.picks[5] = makePick(6, 2, 2, "Fay", "Fontainebleau", kCB);
        b.backend.setSize({c.cols == 80 ? 25 : 60, c.cols});
        b.backend.pushKey(Key::Up);  // the cursor off the pick being made
        b.open();
        const Rect box = b.box();
        auto cell = [&](int row, int column) {
            return b.backend.row(box.top + row)
                .substr(static_cast<std::size_t>(box.left + BoardView::kRowHeadWidth +
                                                 (column - 1) * (c.width + 1)),
                        static_cast<std::size_t>(c.width));
        };
        std::string team = "Sixteen Letters!";
        team.resize(static_cast<std::size_t>(c.width), ' ');
        EXPECT_EQ(cell(0, 1), team) << b.backend.screenText();
        std::string fay = c.width == 13 ? "F. Fontain" : "F. Fontaineblea";
        fay.resize(static_cast<std::size_t>(c.width - 3), ' ');
        EXPECT_EQ(cell(2, 1), fay + " CB") << b.backend.screenText();
    }
}

TEST(BoardWindow, UsesAllOfALargerTerminalAndGivesItBackWhenClosed) {
    Board b;
    b.twelveClubs();
    b.content.turnRound = 1;
    b.content.turnTeam = 1;
    b.picks.clear();
    b.backend.setSize({40, 120});
    b.open();
    ASSERT_EQ(b.backend.frame().rows(), 40);
    ASSERT_EQ(b.backend.frame().cols(), 120);
    const Rect box = b.box();
    // Every row and column but the legend, the bottom lines and the border.
    EXPECT_EQ(box, (Rect{2, 1, 33, 118}));
    EXPECT_EQ(b.cellAt(0, 8), "Club 8       ");
    const std::string lastRound = b.backend.row(box.top + 31).substr(1, 3);
    EXPECT_EQ(lastRound, " 31");
    const Control& exit = b.form().button("Command1");
    EXPECT_EQ(exit.screenRect(), (Rect{36, 108, 3, 11}));
    EXPECT_NE(b.backend.row(37).substr(108, 11).find("Exit"), std::string::npos)
        << b.backend.screenText();
    EXPECT_EQ(b.form().label("Label2").screenRect(), (Rect{35, 1, 4, 106}));
    // Closed, the classic screen comes back for the window behind.
    b.backend.pushKey(Key::Escape);
    b.app.pumpOnce();
    b.app.flush();
    EXPECT_FALSE(b.app.isLoaded("Board"));
    EXPECT_EQ(b.backend.frame().rows(), 25);
    EXPECT_EQ(b.backend.frame().cols(), 80);
}

// With swapped picks a team may pick twice in a round: each pick stands under
// the team that made it, in the row of the roster slot it fills, marked.
TEST(BoardWindow, PicksStandUnderTheirTeamsBySlotSwappedAndKeptMarked) {
    Board b;
    b.content.type = DraftType::ThirdRoundReversal;  // whose rounds 2 and 3 reverse
    b.content.customised = true;
    // Round 1: team 2 picks twice (its own pick and team 1's), then team 3
    // takes its keeper; round 2: team 1, whose first pick this is.
    b.picks = {makePick(1, 1, 2, "Al", "Able", kQB), makePick(2, 1, 2, "Bo", "Baker", kHB),
               makePick(3, 1, 3, "Cy", "Cole", kWR), makePick(4, 2, 1, "Di", "Dunn", kDE)};
    b.picks[0].slot = 1;
    b.picks[1].slot = 2;
    b.picks[1].swapped = true;
    b.picks[2].slot = 1;
    b.picks[2].keeper = true;
    b.picks[3].slot = 1;
    b.picks[3].swapped = true;
    b.content.turnRound = 2;
    b.content.turnTeam = 3;
    b.content.turnSlot = 2;
    b.backend.pushKey(Key::Down);  // the cursor off the pick being made
    b.backend.pushKey(Key::Right);
    b.backend.pushKey(Key::Right);
    b.open();
    // Rows are roster slots: no round's direction, and the cursor names the slot.
    const std::string head = b.backend.row(b.box().top);
    EXPECT_EQ(head.substr(static_cast<std::size_t>(b.box().left), 3), "Slt");
    for (int row = 1; row <= 2; ++row) {
        const std::string line = b.backend.row(b.box().top + row);
        EXPECT_EQ(line.find(static_cast<char>(Glyph::ArrowRight)), std::string::npos) << row;
        EXPECT_EQ(line.find(static_cast<char>(Glyph::ArrowLeft)), std::string::npos) << row;
    }
    EXPECT_EQ(b.form().label(kBoardCursorText).caption(), "Slot 3, Team 1: no pick yet");
    // Columns: team 2, team 3, team 1.
    EXPECT_EQ(b.cellAt(1, 1), "A. Able    QB");
    EXPECT_EQ(b.cellAt(2, 1), "B. Baker  +HB");
    EXPECT_EQ(b.cellAt(1, 2), "C. Cole   *WR");
    EXPECT_EQ(b.cellAt(1, 3), "D. Dunn   +DE");
    EXPECT_EQ(b.cellAt(2, 2), " picking now ");
    EXPECT_EQ(b.cellAt(2, 3), "             ");
    EXPECT_NE(b.backend.row(b.box().top - 1).find("By slot: + swapped, * keeper"),
              std::string::npos);
}

}  // namespace

}  // namespace zandrel
