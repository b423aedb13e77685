#include <gtest/gtest.h>

#include <deque>

#include "ui/dialogs/standard_dialogs.h"
#include "ui/forms/app.h"
#include "ui/forms/form.h"
#include "ui/terminal/headless_backend.h"
#include "ui/window_fixture.h"

namespace zandrel {

namespace {

// A classic window and, shown over it, one that may fill the terminal.
struct TerminalFill {
    HeadlessBackend screen;
    ManualClock clock;
    App app{screen, clock};
    std::deque<FormLayout> layouts;
    int resizes = 0;
    Rect lastInterior;

    TerminalFill() { useStandardDialogs(app); }
    Form& make(FormLayout layout, std::function<void(Form&)> onLoad = {}) {
        layouts.push_back(std::move(layout));
        app.registerForm(layouts.back(), std::move(onLoad));
        return app.form(layouts.back().name);
    }
    void build(bool fills) {
        make(FormLayout{.name = "Classic", .caption = "Classic", .maximised = true}).show();
        FormLayout big{.name = "Big", .caption = "Big", .maximised = true, .fillsTerminal = fills};
        big.controls = {buttonAt("Ok", kNoIndex, 0, 0, "&Ok")};
        make(big, [this](Form& f) {
            f.onResize = [this, &f] {
                ++resizes;
                lastInterior = f.interior();
            };
        });
    }
};

TEST(TerminalFill, OnlyAWindowThatFillsTheTerminalGetsMoreThanTheClassicScreen) {
    struct Case {
        bool fills;
        ScreenSize terminal;
        ScreenSize frame;
    };
    const Case cases[] = {
        {true, {40, 120}, {40, 120}},
        {false, {40, 120}, {25, 80}},
        {true, {25, 80}, {25, 80}},
        // Smaller than the classic screen: the program draws 80 x 25 and the
        // terminal shows its notice.
        {true, {20, 100}, {25, 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fills) + " " + std::to_string(c.terminal.rows));
        TerminalFill t;
        t.build(c.fills);
        t.screen.setSize(c.terminal);
        t.app.form("Big").show();
        t.app.flush();
        EXPECT_EQ(t.screen.frame().rows(), c.frame.rows);
        EXPECT_EQ(t.screen.frame().cols(), c.frame.cols);
        EXPECT_EQ(t.lastInterior, (Rect{1, 1, c.frame.rows - 2, c.frame.cols - 2}));
        // Once more at the same size: no new layout.
        t.app.flush();
        EXPECT_EQ(t.resizes, 1);
        // Hidden, the classic screen comes back for the window behind.
        t.app.form("Big").hide();
        t.app.flush();
        EXPECT_EQ(t.screen.frame().rows(), 25);
        EXPECT_EQ(t.screen.frame().cols(), 80);
        EXPECT_EQ(t.app.form("Classic").bounds(), (Rect{0, 0, 25, 80}));
    }
}

}  // namespace

}  // namespace zandrel
