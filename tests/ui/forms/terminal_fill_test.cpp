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

// A window that lends a larger terminal stays at the classic screen's place,
// its border and controls where they are at 80 x 25, and its controls on the
// whole screen take the cells beside it: painted, clicked, laid out again as
// the terminal changes, and kept under a dialog it shows.
struct LentTerminal {
    HeadlessBackend screen;
    ManualClock clock;
    App app{screen, clock};
    std::deque<FormLayout> layouts;
    int clicks = 0;
    int resizes = 0;

    Form& make(FormLayout layout, std::function<void(Form&)> onLoad = {}) {
        layouts.push_back(std::move(layout));
        app.registerForm(layouts.back(), std::move(onLoad));
        return app.form(layouts.back().name);
    }
    void build() {
        FormLayout behind{.name = "Behind", .caption = "Behind", .maximised = true};
        behind.controls = {buttonAt("Far", kNoIndex, 10, 60, "&Far")};
        make(behind).show();
        FormLayout lent{.name = "Lent",
                        .caption = "Lent",
                        .back = Color::Green,
                        .maximised = true,
                        .lendsTerminal = true};
        lent.controls = {buttonAt("Ok", kNoIndex, 0, 0, "&Ok")};
        lent.controls.push_back({.name = "Side",
                                 .cls = ControlClass::PaintBox,
                                 .container = kWholeScreen,
                                 .top = 0,
                                 .left = 80,
                                 .height = 1,
                                 .width = 1,
                                 .back = Color::Blue});
        make(lent, [this](Form& f) {
            PaintBox& side = f.paintBox("Side");
            side.onMouseDown = [this](int, int, bool) { ++clicks; };
            side.onPaint = [](Canvas& canvas, const Rect& area, bool) {
                canvas.fill(area, '#', Color::White, Color::Blue);
            };
            // The box takes every column right of the window.
            f.onResize = [this, &f] {
                ++resizes;
                const int cols = f.app().screen().cols();
                f.paintBox("Side").move(0, kScreenCols, f.app().screen().rows(),
                                        cols - kScreenCols);
            };
        });
    }
};

TEST(TerminalFill, AWindowThatLendsTheTerminalKeepsItsPlaceAndItsControlsBesideItTheRest) {
    LentTerminal t;
    t.build();
    t.screen.setSize({25, 80});
    t.app.form("Lent").show();
    t.app.flush();
    const std::string classic = t.screen.screenText();
    EXPECT_EQ(t.screen.frame().cols(), 80);

    t.screen.setSize({40, 120});
    t.screen.push(Event::resize(40, 120));
    t.app.pumpOnce();
    t.app.flush();
    ASSERT_EQ(t.screen.frame().rows(), 40);
    ASSERT_EQ(t.screen.frame().cols(), 120);
    EXPECT_EQ(t.app.form("Lent").bounds(), (Rect{0, 0, 25, 80}));
    // The classic place as it was; beside it the box, below it the desktop
    // (the window behind is covered, not drawn in the free cells).
    for (int r = 0; r < 25; ++r)
        EXPECT_EQ(t.screen.row(r).substr(0, 80),
                  classic.substr(static_cast<std::size_t>(r) * 81, 80))
            << r;
    EXPECT_EQ(t.screen.row(0).substr(80), std::string(40, '#'));
    EXPECT_EQ(t.screen.row(39).substr(80), std::string(40, '#'));
    EXPECT_EQ(t.screen.row(30).substr(0, 80), std::string(80, ' '));
    EXPECT_EQ(t.screen.frame().at(5, 100).back, Color::Blue);
    EXPECT_EQ(t.resizes, 2);

    t.screen.pushClick(20, 100);
    t.app.pumpOnce();
    t.app.pumpOnce();
    EXPECT_EQ(t.clicks, 1);
    // A click on the desktop below it raises nothing from behind.
    t.screen.pushClick(30, 62);
    t.app.pumpOnce();
    t.app.pumpOnce();
    EXPECT_EQ(t.app.activeForm(), &t.app.form("Lent"));

    // A dialog over it keeps the terminal; the box stays beside it.
    t.make(FormLayout{
               .name = "Ask", .caption = "Ask", .top = 8, .left = 20, .height = 8, .width = 40})
        .show();
    t.app.flush();
    EXPECT_EQ(t.screen.frame().cols(), 120);
    EXPECT_EQ(t.screen.row(10).substr(80), std::string(40, '#'));
    EXPECT_NE(t.screen.row(8).find("Ask"), std::string::npos);
    t.app.form("Ask").hide();

    // Back to 80 x 25: nothing beside it, the classic screen byte for byte.
    t.screen.setSize({25, 80});
    t.screen.push(Event::resize(25, 80));
    t.app.pumpOnce();
    t.app.flush();
    EXPECT_EQ(t.screen.frame().cols(), 80);
    EXPECT_EQ(t.screen.screenText(), classic);
}

}  // namespace

}  // namespace zandrel
