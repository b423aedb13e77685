/*
 * Drives a multi-line text box through simulated keys, clicks and wheel turns, and checks its
 * lines, caret and scroll position along with the characters on screen. Each test builds a fresh
 * form of ten short lines, more than the box can show at once, so that there is always something
 * to scroll. Input goes through the window fixture, and the results are read back from the box or
 * from the screen rows.
 */
#include <gtest/gtest.h>

#include "ui/base/canvas.h"
#include "ui/forms/form.h"
#include "ui/window_fixture.h"

namespace zandrel {

namespace {

// The text box: screen rows 1..6, columns 1..20, a single border, so its text
// area is rows 2..4, columns 2..18 (the last column and row are scroll bars).
struct TextBoxTest : WindowTest {
    std::vector<int> keys;
    // With `discard` set, the key handler zeroes each key it is handed after recording it, so the
    // box gets no character to act on. The handler runs long after this method has returned, so it
    // holds its own copy of the flag.
    Form& build(bool discard) {
        FormLayout layout{.name = "T", .top = 0, .left = 0, .height = 12, .width = 40};
        layout.controls = {{.name = "Text1",
                            .cls = ControlClass::TextBox,
                            .top = 0,
                            .left = 0,
                            .height = 6,
                            .width = 20,
                            .border = ControlBorder::Single,
                            .multiLine = true,
                            .hScrollBar = true,
                            .vScrollBar = true}};
        layout.tabOrder = {{"Text1"}};
        Form& f = make(layout, [this, discard](Form& form) {
            form.textBox("Text1").onKeyPress = [this, discard](int& k) {
                keys.push_back(k);
                if (discard) k = 0;
            };
        });
        std::string text;
        // The text ends in a carriage return, yet the tests count ten lines: a final break opens
        // no eleventh.
        for (int i = 0; i < 10; ++i) text += "line " + std::to_string(i) + "\r";
        f.textBox("Text1").setText(text);
        f.show();
        app.flush();
        return f;
    }
};

TEST_F(TextBoxTest, TextIsLinesBrokenAtCarriageReturns) {
    Form& f = build(false);
    TextBox& t = f.textBox("Text1");
    EXPECT_EQ(t.lines().size(), 10u);
    EXPECT_EQ(t.lines()[9], "line 9");
    // CR LF counts as one break, and the text reads back with a bare CR between lines, whichever
    // break was put in.
    t.setText(std::string("a\r\nb\rc"));
    EXPECT_EQ(t.lines(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(t.text(), "a\rb\rc");
}

TEST_F(TextBoxTest, DiscardedKeysLeaveTheTextButScrollingStillWorks) {
    Form& f = build(true);
    TextBox& t = f.textBox("Text1");
    const std::string before = t.text();
    for (int k : {static_cast<int>('x'), Key::Enter, Key::Backspace, Key::Delete}) key(k);
    EXPECT_EQ(t.text(), before);
    EXPECT_EQ(keys, (std::vector<int>{'x', Key::Enter, Key::Backspace, Key::Delete}));
    // A page is the three visible rows, so the caret goes from row 0 to 3, then Down takes it to
    // 4, which the first three rows can't show.
    key(Key::PageDown);
    key(Key::Down);
    EXPECT_EQ(t.caretRow(), 4);
    EXPECT_GT(t.scrollRow(), 0);
    EXPECT_EQ(screen.row(2).substr(2, 6), "line " + std::to_string(t.scrollRow()));
    key(Key::End);
    EXPECT_EQ(t.caretCol(), 6);
    key(Key::Home);
    key(Key::Up);
    EXPECT_EQ(t.caretCol(), 0);
    EXPECT_EQ(t.caretRow(), 3);
}

TEST_F(TextBoxTest, KeptKeysEditAtTheCaret) {
    Form& f = build(false);
    TextBox& t = f.textBox("Text1");
    key(Key::End);
    key('!');
    key(Key::Enter);
    key('y');
    key(Key::Backspace);
    key(Key::Backspace);
    key(Key::Delete);
    EXPECT_EQ(t.lines()[0], "line 0!line 1");
    EXPECT_EQ(t.lines().size(), 9u);
}

// The bars: the vertical one in column 19 (arrows on rows 2 and 4, the thumb
// between), the horizontal one on row 5 (arrows in columns 2 and 18).
TEST_F(TextBoxTest, TheArrowsOfTheBarsScrollByALineAndTheCaretStaysInView) {
    struct Case {
        const char* how;
        std::vector<std::pair<int, int>> clicks;
        int scrollRow;
        int scrollCol;
        int caretRow;
    };
    // Rows 1 to 3 show after one click down, so a caret on row 0 is pulled to 1. Two clicks pull
    // it to 2, and the click back up leaves it there, as row 2 is still in view.
    const Case cases[] = {
        {"down arrow", {{4, 19}}, 1, 0, 1},
        {"down arrow twice, then up arrow", {{4, 19}, {4, 19}, {2, 19}}, 1, 0, 2},
        {"up arrow at the top", {{2, 19}}, 0, 0, 0},
        {"right arrow", {{5, 18}}, 0, 1, 0},
        {"right arrow, then left arrow", {{5, 18}, {5, 2}}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Form& f = build(false);
        const std::pair<int, int> glyphs[] = {{2, 19}, {3, 19}, {4, 19}, {5, 2}, {5, 18}};
        std::string drawn;
        for (const auto& [row, col] : glyphs) drawn += screen.row(row)[col];
        EXPECT_EQ(
            drawn,
            std::string({static_cast<char>(Glyph::ArrowUp), static_cast<char>(Glyph::Thumb),
                         static_cast<char>(Glyph::ArrowDown), static_cast<char>(Glyph::ArrowLeft),
                         static_cast<char>(Glyph::ArrowRight)}));
        for (const auto& [row, col] : c.clicks) {
            // Lets the double-click time run out, so that repeated clicks on one arrow count as
            // single ones.
            clock.advance(kDoubleClickMs + 1);
            click(row, col);
        }
        TextBox& t = f.textBox("Text1");
        EXPECT_EQ(t.scrollRow(), c.scrollRow);
        EXPECT_EQ(t.scrollCol(), c.scrollCol);
        EXPECT_EQ(t.caretRow(), c.caretRow);
        const std::string top = "line " + std::to_string(c.scrollRow);
        EXPECT_EQ(screen.row(2).substr(2, top.size() - c.scrollCol), top.substr(c.scrollCol));
        app.form("T").unload();
    }
}

// The wheel after a horizontal scroll: the rows move, the columns and the
// horizontal thumb stay.
TEST_F(TextBoxTest, TheWheelKeepsTheHorizontalPlace) {
    Form& f = build(false);
    for (int i = 0; i < 3; ++i) {
        clock.advance(kDoubleClickMs + 1);
        click(5, 18);  // the right arrow
    }
    TextBox& t = f.textBox("Text1");
    // The checks below rely on exactly three hidden columns, so the test stops here if the clicks
    // gave another number.
    ASSERT_EQ(t.scrollCol(), 3);
    // Two notches one way and one back leave the box scrolled down from the top.
    for (int notches : {1, 1, -1}) {
        screen.push(Event::wheelAt(3, 5, notches));
        app.pumpOnce();
        EXPECT_EQ(t.scrollCol(), 3) << notches;
    }
    EXPECT_GT(t.scrollRow(), 0);
    app.flush();
    const std::string top = "line " + std::to_string(t.scrollRow());
    EXPECT_EQ(screen.row(2).substr(2, top.size() - 3), top.substr(3));
}

}  // namespace

}  // namespace zandrel
