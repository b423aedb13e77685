#include <gtest/gtest.h>

#include <algorithm>

#include "ui/base/canvas.h"
#include "ui/forms/form.h"
#include "ui/terminal/terminal_keys.h"
#include "ui/window_fixture.h"

namespace zandrel {

namespace {

struct FocusTest : WindowTest {
    std::vector<std::string> clicks;

    // Builds the form without showing it, so a test can still change it first. Of the four buttons
    // only D and A can take the focus at the start, and of the L rows only 0 and 2, which makes
    // the ring D, A, L and back to D. The L rows are listed out of index order on purpose: the
    // tests expect movement by position.
    Form& buildForm() {
        FormLayout layout{
            .name = "Main", .caption = "Main", .top = 0, .left = 0, .height = 20, .width = 60};
        layout.controls = {
            buttonAt("A", kNoIndex, 0, 0, "&Alpha"),
            buttonAt("B", kNoIndex, 0, 12, "&Beta"),
            buttonAt("C", kNoIndex, 0, 24, "&Gamma"),
            buttonAt("D", kNoIndex, 0, 36, "&Delta"),
            labelAt("L", 2, 6, 0, "two"),
            labelAt("L", 0, 4, 0, "zero"),
            labelAt("L", 1, 5, 0, "one"),
            labelAt("L", 3, 7, 0, "three"),
            labelAt("M", kNoIndex, 8, 0, "plain"),
        };
        // These subscripts are positions in the list above, so 1 is B and 2 is C; inserting a
        // control before them would hide or disable another one.
        layout.controls[1].visible = false;
        layout.controls[2].enabled = false;
        // The labels are not named here, yet they can be reached: the tests expect the clickable
        // ones after the last listed button.
        layout.tabOrder = {{"D"}, {"B"}, {"C"}, {"A"}};
        return make(layout, [this](Form& f) {
            for (const char* n : {"A", "B", "C", "D"})
                f.button(n).onClick = [this, n] { clicks.push_back(n); };
            // L(1) has no handler: not clickable. L(3) is clickable but hidden.
            for (int i : {0, 2, 3})
                f.label("L", i).onClick = [this, i] { clicks.push_back("L" + std::to_string(i)); };
            f.label("L", 3).setVisible(false);
        });
    }
};

// A label array is one stop, reached at its first clickable row; the arrows
// move inside it, and Tab leaves it from whichever row has the focus.
TEST_F(FocusTest, TabWalksTheTabOrderThenEachRowListAsOneStopSkippingWhatCannotTakeFocus) {
    buildForm().show();
    app.flush();
    EXPECT_EQ(focusedName(), "D");
    // Tab from D passes hidden B and disabled C and lands on A. Down from L(0) skips L(1), and a
    // second Down stays on L(2) because L(3) is hidden. BackTab from D enters the array at L(0),
    // not at its last row, and BackTab from L(2) leaves for A without stopping at L(0).
    const std::vector<std::pair<int, std::string>> steps = {
        {Key::Tab, "A"},     {Key::Tab, "L(0)"},  {Key::Tab, "D"},     {Key::BackTab, "L(0)"},
        {Key::Down, "L(2)"}, {Key::Down, "L(2)"}, {Key::Tab, "D"},     {Key::BackTab, "L(0)"},
        {Key::Down, "L(2)"}, {Key::BackTab, "A"}, {Key::BackTab, "D"},
    };
    for (const auto& [k, expected] : steps) {
        key(k);
        EXPECT_EQ(focusedName(), expected) << "after key " << k;
    }
}

TEST_F(FocusTest, ControlsThatBecomeUsableJoinTheRing) {
    Form& f = buildForm();
    f.show();
    // D has the focus by now, so B and C must be picked up by a form already on screen; without
    // them the first Tab would go to A.
    f.button("B").setVisible(true);
    f.button("C").setEnabled(true);
    key(Key::Tab);
    EXPECT_EQ(focusedName(), "B");
    key(Key::Tab);
    EXPECT_EQ(focusedName(), "C");
    // The focused control disappears: the focus passes on to the next one at
    // once, and Tab goes on from there.
    f.button("C").setVisible(false);
    app.flush();
    EXPECT_EQ(focusedName(), "A");
    key(Key::Tab);
    EXPECT_EQ(focusedName(), "L(0)");
}

// Enter and space both press D, which gives two entries. Two Tabs then pass A and reach L(0),
// whose handler logs "L0" without the brackets that focusedName uses.
TEST_F(FocusTest, EnterOrSpacePressesTheFocusedButtonOrLabel) {
    buildForm().show();
    key(Key::Enter);
    key(' ');
    key(Key::Tab);
    key(Key::Tab);
    key(Key::Enter);
    EXPECT_EQ(clicks, (std::vector<std::string>{"D", "D", "L0"}));
}

TEST_F(FocusTest, FocusedButtonIsDrawnDifferently) {
    Form& f = buildForm();
    f.show();
    app.flush();
    // D (focused) at interior col 36, A at 0; the window interior starts at (1, 1).
    EXPECT_EQ(screen.frame().at(1, 37).ch, Glyph::TopLeft2);
    EXPECT_EQ(screen.frame().at(1, 1).ch, Glyph::TopLeft);
    // One Tab moves the focus from D to A, since B and C cannot take it, so the double corner must
    // change places: D has to be redrawn as well as A.
    key(Key::Tab);
    EXPECT_EQ(screen.frame().at(1, 37).ch, Glyph::TopLeft);
    EXPECT_EQ(screen.frame().at(1, 1).ch, Glyph::TopLeft2);
}

TEST_F(FocusTest, TheFocusedButtonKeepsItsAccessLetterMarked) {
    buildForm().show();
    app.flush();
    // "Delta" centred on the middle row of D: its D at (2, 39).
    const Cell letter = screen.frame().at(2, 39);
    // The neighbouring "e" serves as the reference for plain caption colours: the access letter
    // must share its background and differ in foreground.
    const Cell rest = screen.frame().at(2, 40);
    ASSERT_EQ(letter.ch, 'D');
    EXPECT_EQ(letter.back, rest.back);
    EXPECT_EQ(letter.fore, accessKeyColor(letter.back));
    EXPECT_NE(letter.fore, rest.fore);
}

// A meta-bit character (Alt+D from a terminal with eight-bit input) works as
// Alt+D where no text box has the focus; in a text box it is the character.
TEST_F(WindowTest, AMetaBitLetterIsAltWhereNoTextBoxHasTheFocus) {
    FormLayout layout{.name = "M", .top = 0, .left = 0, .height = 12, .width = 40};
    layout.controls = {
        buttonAt("B", kNoIndex, 0, 0, "&Delta"),
        {.name = "T", .cls = ControlClass::TextBox, .top = 4, .left = 0, .height = 1, .width = 20}};
    layout.tabOrder = {{"B"}, {"T"}};
    int pressed = 0;
    std::vector<int> typed;
    Form& f = make(layout, [&](Form& form) {
        form.button("B").onClick = [&] { ++pressed; };
        form.textBox("T").onKeyPress = [&](int& k) { typed.push_back(k); };
    });
    f.show();
    Event altD = *keyFromCharacter(0xE4);  // "ä": 0x80 + 'd'
    screen.push(altD);
    app.pumpOnce();
    EXPECT_EQ(pressed, 1);
    f.setFocus(f.textBox("T"));
    screen.push(altD);
    app.pumpOnce();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(typed, std::vector<int>{0x84});  // "ä" in code page 437
    EXPECT_EQ(f.textBox("T").text(), "\x84");
}

// The second argument of key stands for Alt. Alt+A both focuses and presses A, and a bare D then
// presses D from there. Alt+G and Alt+B must add nothing to the two clicks.
TEST_F(FocusTest, AccessKeysPressButtonsAndSkipUnusableOnes) {
    buildForm().show();
    key('a', true);
    EXPECT_EQ(focusedName(), "A");
    key('D');        // bare letter, upper case: the focused button takes no text
    key('g', true);  // Gamma is disabled
    key('b', true);  // Beta is hidden
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "D"}));
}

TEST_F(WindowTest, ArrowKeysMoveBetweenRowsAndColumnsOfALabelArray) {
    FormLayout layout{.name = "Grid", .top = 0, .left = 0, .height = 10, .width = 50};
    // Items 0 to 3 fill the left column from top to bottom and 4 to 7 the right one, so T(2) and
    // T(6) share row 2.
    for (int i = 0; i < 8; ++i)
        layout.controls.push_back(
            labelAt("T", i, i % 4, i < 4 ? 0 : 20, keep("team" + std::to_string(i))));
    Form& f = make(layout, [](Form& form) {
        // A label takes the focus only if it has a click handler, so an empty one is enough to
        // make each row a stop.
        for (int i : form.indices("T")) form.label("T", i).onClick = [] {};
    });
    f.show();
    EXPECT_EQ(focusedName(), "T(0)");
    // Right from T(2) keeps the row and gives T(6). At the edges nothing wraps: Up on T(0), Left
    // on T(1) and Down on T(3) leave the focus where it is.
    const std::vector<std::pair<int, std::string>> steps = {
        {Key::Up, "T(0)"},   {Key::Down, "T(1)"}, {Key::Down, "T(2)"}, {Key::Right, "T(6)"},
        {Key::Up, "T(5)"},   {Key::Left, "T(1)"}, {Key::Left, "T(1)"}, {Key::Down, "T(2)"},
        {Key::Down, "T(3)"}, {Key::Down, "T(3)"},
    };
    for (const auto& [k, expected] : steps) {
        key(k);
        EXPECT_EQ(focusedName(), expected) << "after key " << k;
    }
}

// A dialog whose first stop is a scroll bar, followed by a text box and Cancel. Ok and Exit are
// left out of the tab order, so the tests reach them through the default button and the access key
// instead of the focus.
struct DialogKeysTest : WindowTest {
    std::vector<std::string> log;
    Form& build() {
        FormLayout layout{.name = "Dialog", .top = 2, .left = 2, .height = 12, .width = 50};
        layout.controls = {
            {.name = "Bar",
             .cls = ControlClass::HScroll,
             .top = 0,
             .left = 0,
             .width = 20,
             .min = 0,
             .max = 5},
            {.name = "Text",
             .cls = ControlClass::TextBox,
             .top = 1,
             .left = 0,
             .height = 3,
             .width = 20},
            buttonAt("Ok", kNoIndex, 5, 0, "&Ok"),
            buttonAt("Cancel", kNoIndex, 5, 12, "&Cancel"),
            buttonAt("Exit", kNoIndex, 5, 24, "E&xit"),
        };
        layout.tabOrder = {{"Bar"}, {"Text"}, {"Cancel"}};
        return make(layout, [this](Form& f) {
            for (const char* n : {"Ok", "Cancel", "Exit"})
                f.button(n).onClick = [this, n] { log.push_back(n); };
            // The key comes by reference, but this handler only reads it, so the letter still
            // arrives in the text box after being logged.
            f.textBox("Text").onKeyPress = [this](int& k) {
                log.push_back("key " + std::string(1, static_cast<char>(k)));
            };
            f.setDefaultButton(&f.button("Ok"));
            f.setCancelButton(&f.button("Cancel"));
        });
    }
};

TEST_F(DialogKeysTest, EnterAndEscapeGoToDefaultAndCancelUnlessTheFocusedControlUsesThem) {
    build().show();
    key(Key::Enter);  // scroll bar focused: it does not use Enter
    key(Key::Escape);
    key(Key::Tab);
    key(Key::Tab);  // Cancel focused: Enter presses it, not the default
    key(Key::Enter);
    EXPECT_EQ(log, (std::vector<std::string>{"Ok", "Cancel", "Cancel"}));
}

// The letter typed with Alt must press Exit without reaching the text box: there is a single "key
// x" entry and the text stays "x".
TEST_F(DialogKeysTest, BareLettersGoToATextBoxButAltLettersAreAccessKeys) {
    build().show();
    key(Key::Tab);  // into the text box
    key('x');
    key('x', true);
    EXPECT_EQ(log, (std::vector<std::string>{"key x", "Exit"}));
    EXPECT_EQ(app.form("Dialog").textBox("Text").text(), "x");
}

}  // namespace

// Buttons of one array in a row are crossed by Left and Right, nearest first
// whatever their indices; Up and Down do not leave the row, and a button of
// the array on another row is not reached.
TEST_F(WindowTest, LeftAndRightCrossARowOfButtonsOfOneArray) {
    // On row 0 the order from the left is P(2), P(0), P(1), then Q; P(3) stands alone on row 4.
    // The tab order begins with P(0), so the focus starts in the middle of the row.
    FormLayout layout{.name = "Row", .top = 0, .left = 0, .height = 12, .width = 60};
    layout.controls = {buttonAt("P", 2, 0, 0, "&Two", 6), buttonAt("P", 0, 0, 8, "&Zero", 6),
                       buttonAt("P", 1, 0, 16, "&One", 6), buttonAt("P", 3, 4, 24, "T&hree", 6),
                       buttonAt("Q", kNoIndex, 0, 32, "&Q", 6)};
    layout.tabOrder = {{"P", 0}, {"P", 1}, {"P", 2}, {"P", 3}, {"Q"}};
    make(layout).show();
    EXPECT_EQ(focusedName(), "P(0)");
    // From P(1) a further Right stays put, because P(3) is on another row and Q is not in the
    // array. Left then follows the columns 16, 8, 0, which are the indices 1, 0, 2.
    const std::vector<std::pair<int, std::string>> steps = {
        {Key::Right, "P(1)"}, {Key::Right, "P(1)"}, {Key::Left, "P(0)"}, {Key::Left, "P(2)"},
        {Key::Left, "P(2)"},  {Key::Down, "P(2)"},  {Key::Up, "P(2)"},
    };
    for (const auto& [k, expected] : steps) {
        key(k);
        EXPECT_EQ(focusedName(), expected) << "after key " << k;
    }
}

TEST_F(FocusTest, TheKeysHelpListsTheUsableAccessKeysTheDialogKeysAndTheWindowsOwn) {
    Form& f = buildForm();
    f.addKeyHelp("Ctrl+Z", "Undo");
    // With A as the cancel button its caption must be listed twice, once under Alt+A and once
    // under Esc.
    f.setCancelButton(&f.button("A"));
    f.show();
    std::vector<std::string> lines;
    for (const auto& [keys, what] : f.keysHelp()) lines.push_back(keys + "=" + what);
    auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    for (const char* expected : {"Alt+A=Alpha", "Alt+D=Delta", "Esc=Alpha", "Ctrl+Z=Undo",
                                 "F1=These keys", "Tab, Shift+Tab=Next, previous control"})
        EXPECT_TRUE(has(expected)) << expected;
    // Beta is hidden and Gamma disabled: their letters do nothing.
    EXPECT_FALSE(has("Alt+B=Beta"));
    EXPECT_FALSE(has("Alt+G=Gamma"));
}

TEST_F(FocusTest, F1ShowsTheKeysOfTheWindowInFrontInABoxTitledKeys) {
    Form& f = buildForm();
    f.addKeyHelp("Ctrl+Z", "Undo");
    f.show();
    screen.pushKey(Key::F1);
    // The script ends while the box waits: the frame shows it.
    EXPECT_THROW(app.pumpOnce(), ScriptExhausted);
    const std::string shown = screen.screenText();
    for (const char* expected : {" Keys ", "Alt+A", "Alpha", "Ctrl+Z", "Undo"})
        EXPECT_NE(shown.find(expected), std::string::npos) << expected << "\n" << shown;
    // The search starts at the box title because the window behind has a Gamma button of its own,
    // whose caption may stand earlier in the text.
    EXPECT_EQ(shown.find("Gamma", shown.find(" Keys ")), std::string::npos) << shown;
}

TEST_F(FocusTest, AWindowShownWithoutFocusDrawsNoFocusedButton) {
    Form& f = buildForm();
    f.show();
    app.flush();
    // Asserting the double corner first proves that the focus was drawn, so the single corner
    // below can only come from setFocusShown.
    ASSERT_EQ(screen.frame().at(1, 37).ch, Glyph::TopLeft2);
    f.setFocusShown(false);
    app.flush();
    EXPECT_EQ(screen.frame().at(1, 37).ch, Glyph::TopLeft);
}

TEST_F(WindowTest, AKeyHintStandsCentredOnTheRowBelowTheWindow) {
    Form& f = make({.name = "Small", .top = 2, .left = 10, .height = 5, .width = 30});
    f.setKeyHint("F10 Menu");
    f.show();
    app.flush();
    // The window covers rows 2 to 6, so the hint is on row 7. Its 8 characters start at (80 - 8) /
    // 2 = 36, the middle of the 80-column screen row.
    EXPECT_EQ(screen.row(7).substr(36, 8), "F10 Menu");
    EXPECT_EQ(screen.row(7).find_first_not_of(' '), 36u);
}

}  // namespace zandrel
