/*
 * Builds one small form with a six-line list box and a nine-item combo box, drives it with
 * scripted keys, clicks, drags and wheel turns, and checks what it reports and draws. Handlers set
 * in build() append a short string to events for each Click, DblClick or combo choice, so a test
 * compares one ordered log as well as the index, the text or the screen rows. Tests that loop over
 * cases build the form again for each case and unload it at the end. The log and the clock outlive
 * those rebuilds, so such loops clear the log where a case fills it and step the clock between
 * presses.
 */
#include <gtest/gtest.h>

#include "ui/base/canvas.h"
#include "ui/forms/form.h"
#include "ui/window_fixture.h"

namespace zandrel {

namespace {

// The list sits at screen rows 1..4, columns 1..20; the combos on row 6.
struct ListComboTest : WindowTest {
    // Written only by the handlers in build() and read by the tests. Rebuilding the form does not
    // empty it, so a loop whose cases log something must clear it before the next case.
    std::vector<std::string> events;

    // Makes the form, fills both controls, shows it and flushes, so a test can read the screen at
    // once. Nothing is selected and the log is empty on return, which is why the first Down key in
    // a test lands on item 0.
    Form& build(ComboStyle comboStyle = ComboStyle::DropDownList) {
        FormLayout layout{.name = "Lists", .top = 0, .left = 0, .height = 20, .width = 40};
        layout.controls = {
            {.name = "List",
             .cls = ControlClass::ListBox,
             .top = 0,
             .left = 0,
             .height = 4,
             .width = 20},
            {.name = "Combo",
             .cls = ControlClass::ComboBox,
             .top = 5,
             .left = 0,
             .width = 8,
             .caption = "Combo1",
             .comboStyle = comboStyle},
        };
        // The list comes first and so has the focus after show(): list tests can send keys
        // directly, while combo tests must press Tab or click first.
        layout.tabOrder = {{"List"}, {"Combo"}};
        Form& f = make(layout, [this](Form& form) {
            ListBox& list = form.listBox("List");
            // Three initials repeat (two A, two B) and the others are single, which the letter
            // tests rely on. The order matters too, since tests expect fixed indexes such as 1 for
            // Banana and 5 for Blueberry.
            for (const char* s : {"Apple", "Banana", "Cherry", "Avocado", "Date", "Blueberry"})
                list.addItem(s);
            // The index is read when the handler runs, not when it is set, so the log proves that
            // the selection has already moved by the time Click fires.
            list.onClick = [this, &list] {
                events.push_back("click " + std::to_string(list.listIndex()));
            };
            list.onDblClick = [this, &list] {
                events.push_back("dbl " + std::to_string(list.listIndex()));
            };
            ComboBox& combo = form.comboBox("Combo");
            for (const char* s : {"AC", "AG", "DI", "EN", "HA", "IN", "SP", "ST", "--"})
                combo.addItem(s);
            combo.onClick = [this, &combo] { events.push_back("combo " + combo.text()); };
        });
        f.show();
        app.flush();
        return f;
    }
};

TEST_F(ListComboTest, ListKeysMoveTheSelectionFireClickAndEnterFiresDblClick) {
    Form& f = build();
    // Each step starts from the index the step before left. PageDown goes from 0 to 3, one less
    // than the four visible lines, and PageUp from 2 stops at 0. Letters ignore case and search
    // onward from the current line, wrapping round: b finds 1, B finds 5, b finds 1 again, and z
    // finds nothing and stays.
    const std::vector<std::pair<int, int>> steps = {
        {Key::Down, 0}, {Key::Down, 1},     {Key::End, 5}, {Key::Down, 5},
        {Key::Home, 0}, {Key::PageDown, 3}, {Key::Up, 2},  {Key::PageUp, 0},
        {'b', 1},       {'B', 5},           {'b', 1},      {'z', 1},
    };
    for (const auto& [k, expected] : steps) {
        key(k);
        EXPECT_EQ(f.listBox("List").listIndex(), expected) << "after key " << k;
    }
    key(Key::Enter);
    // Twelve steps give ten clicks: Down on the last line and the unmatched z leave the index as
    // it was, and a key that moves nothing fires nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"click 0", "click 1", "click 5", "click 0",
                                                "click 3", "click 2", "click 0", "click 1",
                                                "click 5", "click 1", "dbl 1"}));
}

TEST_F(ListComboTest, TheSelectionScrollsIntoViewAndSettingItByCodeFiresClick) {
    Form& f = build();
    ListBox& list = f.listBox("List");
    list.setListIndex(5);
    // Setting the index it already has must stay silent, so the log below holds one click and not
    // two.
    list.setListIndex(5);
    EXPECT_EQ(events, (std::vector<std::string>{"click 5"}));
    app.flush();
    EXPECT_EQ(screen.row(4).substr(1, 9), "Blueberry");
    // With six items on four lines, showing item 5 on the bottom row puts item 2 on the top row.
    EXPECT_EQ(screen.row(1).substr(1, 6), "Cherry");
    // Removing the selected item leaves no selection; it does not pass to a neighbour.
    list.removeItem(5);
    EXPECT_EQ(list.listIndex(), -1);
    list.setListIndex(2);
    // An insert above the selection must carry it along: Cherry moves from index 2 to 3 and stays
    // the selected item.
    list.addItem("First", 0);
    EXPECT_EQ(list.list(list.listIndex()), "Cherry");
    // The list holds six items again here, so 9 and 8 are both beyond its end, and -2 is below the
    // -1 that means no selection. Reading a line past the end is gentler and yields an empty
    // string.
    EXPECT_THROW(list.removeItem(9), std::out_of_range);
    EXPECT_THROW(list.addItem("x", 8), std::out_of_range);
    EXPECT_THROW(list.setListIndex(-2), std::out_of_range);
    EXPECT_EQ(list.list(99), "");
}

// Six items on four lines: the scroll bar in column 20, its arrows on rows 1
// and 4, the thumb on row 2 while the first line is at the top.
TEST_F(ListComboTest, TheListsScrollBarScrollsWithoutSelecting) {
    struct Case {
        const char* how;
        std::vector<std::pair<int, int>> barClicks;
        // The index of the first visible line after the clicks. It can't pass 2, since six items
        // less four lines leaves two to scroll; that is why a page of three from 0 ends at 2.
        int topIndex;
    };
    const Case cases[] = {
        {"down arrow", {{4, 20}}, 1},
        {"track below the thumb: a page of three lines, up to the last page", {{3, 20}}, 2},
        {"down arrow twice, then up arrow", {{4, 20}, {4, 20}, {1, 20}}, 1},
        {"the thumb", {{2, 20}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Form& f = build();
        ASSERT_EQ(static_cast<unsigned char>(screen.row(1)[20]), Glyph::ArrowUp);
        ASSERT_EQ(static_cast<unsigned char>(screen.row(2)[20]), Glyph::Thumb);
        for (const auto& [row, col] : c.barClicks) {
            // Steps past the double-click time so that repeated presses on one arrow, as in the
            // third case, count as separate single clicks.
            clock.advance(kDoubleClickMs + 1);
            click(row, col);
        }
        ListBox& list = f.listBox("List");
        EXPECT_EQ(list.topIndex(), c.topIndex);
        const std::string top = list.list(c.topIndex);
        EXPECT_EQ(screen.row(1).substr(1, top.size()), top);
        // Scrolling moves the view only: no line gets selected and no handler runs, even with the
        // list focused.
        EXPECT_EQ(list.listIndex(), -1);
        EXPECT_TRUE(events.empty());
        app.form("Lists").unload();
    }
}

// The same list: its thumb dragged, and the wheel turned over its lines.
TEST_F(ListComboTest, TheThumbDraggedAndTheWheelScrollTheListWithoutSelecting) {
    struct Case {
        const char* how;
        std::function<void(ListComboTest&)> act;
        int topIndex;
    };
    const Case cases[] = {
        {"thumb dragged to the bottom arrow", [](ListComboTest& t) { t.drag(2, 20, 4, 20); }, 2},
        {"thumb dragged down and back",
         [](ListComboTest& t) {
             // The first drag leaves the thumb on row 3, so the second must start there to take
             // hold of it. Ending on the arrow at row 1 counts as the top of the track and brings
             // the first line back to 0.
             t.drag(2, 20, 3, 20);
             t.drag(3, 20, 1, 20);
         },
         0},
        {"drag from a line does not scroll", [](ListComboTest& t) { t.drag(1, 5, 4, 20); }, 0},
        {"wheel down a notch, as far as the last page", [](ListComboTest& t) { t.wheel(2, 5, 1); },
         2},
        {"wheel down, then up",
         [](ListComboTest& t) {
             // A positive count turns towards the end of the list and a negative one back. One
             // notch is enough to reach the last top line, 2, and one notch back returns to 0.
             t.wheel(2, 5, 1);
             t.wheel(3, 8, -1);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Form& f = build();
        // The clock runs on between cases, so this keeps a press from the case before from pairing
        // with the first press of this one.
        clock.advance(kDoubleClickMs + 1);
        c.act(*this);
        ListBox& list = f.listBox("List");
        EXPECT_EQ(list.topIndex(), c.topIndex);
        const std::string top = list.list(c.topIndex);
        EXPECT_EQ(screen.row(1).substr(1, top.size()), top);
        app.form("Lists").unload();
    }
}

// The list (screen cell (1, 1) its top line's first cell) has the focus
// first; with no current line the focus still shows there, and only there,
// whether the list holds items or none.
TEST_F(ListComboTest, AFocusedListWithNoCurrentLineShowsTheFocusOnItsTopLine) {
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty" : "six items");
        Form& f = build();
        ListBox& list = f.listBox("List");
        if (empty) list.clear();
        app.flush();
        // The second cell of the same line serves as the unmarked sample. Both cells are copies,
        // so the colour can still be compared after the focus has moved and the screen is drawn
        // again.
        const Cell plain = screen.frame().at(1, 2);
        const Cell marked = screen.frame().at(1, 1);
        EXPECT_NE(marked.back, plain.back);
        EXPECT_EQ(marked.ch, empty ? ' ' : 'A');
        key(Key::Tab);  // the combo box takes the focus
        EXPECT_EQ(screen.frame().at(1, 1).back, plain.back);
        app.form("Lists").unload();
    }
}

TEST_F(ListComboTest, LettersMatchTheSearchTextOfEachLine) {
    Form& f = build();
    ListBox& list = f.listBox("List");
    list.clear();
    for (const char* s : {" 12 Smith", " 13 Jones", " 14 Stone"}) list.addItem(s);
    // Letter keys match from the start of what this returns, here the name after the number: " 12
    // Smith" is searched as "Smith". A line needs a capital letter, as substr throws when
    // find_first_of finds none.
    list.searchText = [](const std::string& line) {
        return line.substr(line.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    };
    // The first s finds Smith at 0, the second goes on to Stone at 2, and j wraps round to Jones
    // at 1.
    key('s');
    key('s');
    key('j');
    EXPECT_EQ(events, (std::vector<std::string>{"click 0", "click 2", "click 1"}));
}

// One pair of clicks in column 3: the first on row 2, which is item 1, and the second on secondRow
// after gapMs.
struct ClickGap {
    int gapMs;
    int secondRow;
    std::vector<std::string> events;
};

// Adds a parameter to the existing fixture through WithParamInterface, so build() and the log are
// shared with the plain tests.
struct DoubleClickTest : ListComboTest, ::testing::WithParamInterface<ClickGap> {};

TEST_P(DoubleClickTest, TwoDownsOnOneCellWithin400MsAreADoubleClick) {
    build();
    click(2, 3);
    clock.advance(GetParam().gapMs);
    click(GetParam().secondRow, 3);
    EXPECT_EQ(events, GetParam().events);
}

// The limit is inclusive: 400 ms still makes a double click and 401 does not. The late second
// click logs "click 1" again, so a mouse click fires even on the line already selected, unlike a
// key that doesn't move. A different row is a new click however soon it comes.
INSTANTIATE_TEST_SUITE_P(Gaps, DoubleClickTest,
                         ::testing::Values(ClickGap{0, 2, {"click 1", "dbl 1"}},
                                           ClickGap{400, 2, {"click 1", "dbl 1"}},
                                           ClickGap{401, 2, {"click 1", "click 1"}},
                                           ClickGap{0, 3, {"click 1", "click 2"}}));

TEST_F(ListComboTest, AThirdQuickClickIsAClickAgain) {
    build();
    // All three presses are queued before runScript() handles them, with no clock step between.
    // The double click uses up the first two, so the third starts afresh and does not give a
    // second dbl.
    screen.pushDoubleClick(1, 3);
    screen.pushClick(1, 3);
    runScript();
    EXPECT_EQ(events, (std::vector<std::string>{"click 0", "dbl 0", "click 0"}));
}

TEST_F(ListComboTest, ComboKeysChangeTheChoiceAndOpenTheList) {
    Form& f = build();
    ComboBox& combo = f.comboBox("Combo");
    key(Key::Tab);
    key(Key::Down);
    key(Key::Down);
    key(Key::Up);
    EXPECT_EQ(combo.text(), "AC");
    key(Key::F4);
    EXPECT_TRUE(combo.dropped());
    // While the list is open, keys move only its highlight; the text and the log stay unchanged
    // until Enter. Escape therefore has nothing to undo.
    key(Key::Down);
    key(Key::Down);
    key(Key::Escape);  // closes without choosing
    EXPECT_FALSE(combo.dropped());
    EXPECT_EQ(combo.text(), "AC");
    key(Key::Down, true);  // Alt+Down opens it too
    key(Key::End);
    key(Key::Enter);
    EXPECT_FALSE(combo.dropped());
    EXPECT_EQ(combo.listIndex(), 8);
    // The choice was "--" at 8, so the search for s wraps round and finds SP at 6. These three
    // keys add one entry to the log.
    key(Key::Enter);
    key('s');
    key(Key::Enter);
    EXPECT_EQ(combo.text(), "SP");
    EXPECT_EQ(events, (std::vector<std::string>{"combo AC", "combo AG", "combo AC", "combo --",
                                                "combo SP"}));
}

TEST_F(ListComboTest, ComboByMouse) {
    Form& f = build();
    ComboBox& combo = f.comboBox("Combo");
    click(6, 3);
    EXPECT_TRUE(combo.dropped());
    EXPECT_EQ(focusedName(), "Combo");
    app.flush();
    // The open list shows below the box, in a border: items from row 8.
    EXPECT_EQ(screen.row(8).substr(2, 2), "AC");
    // Row 10 is two below the first item row, so it picks index 2.
    click(10, 2);  // "DI"
    EXPECT_FALSE(combo.dropped());
    EXPECT_EQ(combo.text(), "DI");
    click(6, 3);
    click(3, 3);  // outside the open list: it closes, and the click reaches the list box
    EXPECT_FALSE(combo.dropped());
    EXPECT_EQ(events, (std::vector<std::string>{"combo DI", "click 2"}));
}

// The open list shows eight of the nine items, rows 8..15, with a scroll bar
// in column 7: its up arrow on row 8, its down arrow on row 15.
TEST_F(ListComboTest, TheItemsPastAnOpenListsLinesAreReachedThroughItsScrollBar) {
    struct Case {
        const char* how;
        std::vector<std::pair<int, int>> barClicks;
        // The item on row 15 once the bar clicks are done. Nine items on eight lines leave two
        // positions: from AC the last line is ST, index 7, and from AG it is "--", index 8.
        const char* lastLine;
    };
    const Case cases[] = {
        {"down arrow", {{15, 7}}, "--"},
        {"track below the thumb", {{12, 7}}, "--"},
        {"down arrow, then up arrow", {{15, 7}, {8, 7}}, "ST"},
        {"up arrow at the top", {{8, 7}}, "ST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Form& f = build();
        ComboBox& combo = f.comboBox("Combo");
        click(6, 3);
        ASSERT_TRUE(combo.dropped());
        EXPECT_EQ(static_cast<unsigned char>(screen.row(8)[7]), Glyph::ArrowUp);
        EXPECT_EQ(static_cast<unsigned char>(screen.row(15)[7]), Glyph::ArrowDown);
        for (const auto& [row, col] : c.barClicks) {
            clock.advance(kDoubleClickMs + 1);
            click(row, col);
        }
        EXPECT_TRUE(combo.dropped()) << "a click on the bar chooses nothing";
        EXPECT_EQ(screen.row(15).substr(2, 2), c.lastLine);
        clock.advance(kDoubleClickMs + 1);
        // Picks the bottom visible line, which proves that a click maps to an item through the
        // scrolled position and not the bare row number.
        click(15, 2);
        EXPECT_FALSE(combo.dropped());
        EXPECT_EQ(combo.text(), c.lastLine);
        app.form("Lists").unload();
        events.clear();
    }
}

// The open list's first line is on row 8; its down arrow at row 15, column 7.
TEST_F(ListComboTest, AnOpenListTurnsWholePagesAndKeepsItsHighlightInView) {
    struct Case {
        const char* how;
        bool scrollFirst;  // by the down arrow of the bar
        std::vector<std::pair<int, bool>> keys;
        const char* firstLine;
        const char* chosen;
    };
    const Case cases[] = {
        {"PgDn: a page of eight lines", false, {{Key::PageDown, false}}, "AG", "--"},
        {"End, then PgUp", false, {{Key::End, false}, {Key::PageUp, false}}, "AC", "AC"},
        {"Alt with PgDn, as PgDn", false, {{Key::PageDown, true}}, "AG", "--"},
        {"Alt with a letter moves nothing", false, {{'s', true}}, "AC", "AC"},
        {"a key that moves nothing, after the bar scrolled",
         true,
         {{Key::Left, false}},
         "AC",
         "AC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Form& f = build();
        ComboBox& combo = f.comboBox("Combo");
        click(6, 3);
        ASSERT_TRUE(combo.dropped());
        // The bar scrolls the lines but leaves the highlight on AC, now out of view. The next key,
        // even one that moves nothing, must bring it back, so row 8 shows AC again.
        if (c.scrollFirst) {
            clock.advance(kDoubleClickMs + 1);
            click(15, 7);
            ASSERT_EQ(screen.row(8).substr(2, 2), "AG");
        }
        for (const auto& [k, alt] : c.keys) key(k, alt);
        EXPECT_TRUE(combo.dropped());
        EXPECT_EQ(screen.row(8).substr(2, 2), c.firstLine);
        // Enter takes the highlighted item, which is how the test learns where the highlight
        // stood.
        key(Key::Enter);
        EXPECT_EQ(combo.text(), c.chosen);
        app.form("Lists").unload();
        events.clear();
    }
}

struct TypedCase {
    std::string typed;
    std::string text;
    int listIndex;
    // How many times the combo reported a choice, not how many keys were typed.
    int clicks;
};

struct ComboTypingTest : ListComboTest, ::testing::WithParamInterface<TypedCase> {};

TEST_P(ComboTypingTest, TypedTextChoosesTheItemItEqualsOrBegins) {
    // Only this style is tested with typing. The box starts with its caption as text, and the
    // first typed letter replaces it: S gives SP, not "Combo1" with something added.
    Form& f = build(ComboStyle::DropDownCombo);
    ComboBox& combo = f.comboBox("Combo");
    EXPECT_EQ(combo.text(), "Combo1");
    key(Key::Tab);
    // The cast keeps a character above 127 from turning into a negative key code where char is
    // signed.
    for (char c : GetParam().typed) key(static_cast<unsigned char>(c));
    EXPECT_EQ(combo.text(), GetParam().text);
    EXPECT_EQ(combo.listIndex(), GetParam().listIndex);
    EXPECT_EQ(static_cast<int>(events.size()), GetParam().clicks);
}

// Each key may complete the text to an item. For ST, S picks SP (one click) and T then picks ST
// (two). For SX, X replaces the completed P, nothing matches, and the index drops to -1 without a
// click. In SPST, SP is already whole, so the next S starts a new text instead of making SPS.
INSTANTIATE_TEST_SUITE_P(Typing, ComboTypingTest,
                         ::testing::Values(TypedCase{"S", "SP", 6, 1}, TypedCase{"SP", "SP", 6, 1},
                                           TypedCase{"ST", "ST", 7, 2}, TypedCase{"st", "ST", 7, 2},
                                           TypedCase{"Q", "Q", -1, 0}, TypedCase{"-", "--", 8, 1},
                                           TypedCase{"SX", "SX", -1, 1},
                                           // A finished choice, then another in the same box.
                                           TypedCase{"SPST", "ST", 7, 2},
                                           TypedCase{"SPA", "AC", 0, 2}));

}  // namespace

}  // namespace zandrel
