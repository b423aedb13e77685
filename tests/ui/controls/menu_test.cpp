#include <gtest/gtest.h>

#include "ui/forms/form.h"
#include "ui/window_fixture.h"

namespace zandrel {

namespace {

// Menu bar on row 1: " File " at columns 2..7, " Help " at 9..14. The open
// File menu is a box from column 2 listing Open on row 3 and Exit on row 4,
// their text from column 4.
struct MenuTest : WindowTest {
    std::vector<std::string> ran;
    Form& build(bool withTextBox = false) {
        FormLayout layout{
            .name = "Main", .caption = "Main", .top = 0, .left = 0, .height = 20, .width = 60};
        layout.menus = {
            {.name = "FileMenu",
             .caption = "&File",
             .commands = {{"Open", "&Open"}, {"Quit", "E&xit"}}},
            {.name = "HelpMenu", .caption = "&Help", .commands = {{"About", "&About"}}}};
        layout.controls = {buttonAt("Button", kNoIndex, 2, 0, "&Button")};
        layout.tabOrder = {{"Button"}};
        if (withTextBox) {
            layout.controls.push_back({.name = "Text",
                                       .cls = ControlClass::TextBox,
                                       .top = 6,
                                       .left = 0,
                                       .height = 1,
                                       .width = 20});
            layout.tabOrder.insert(layout.tabOrder.begin(), {"Text"});
        }
        Form& f = make(layout, [this](Form& form) {
            for (const char* n : {"Open", "Quit", "About"})
                form.menuCommand(n).onClick = [this, n] { ran.push_back(n); };
        });
        f.show();
        app.flush();
        return f;
    }
};

TEST_F(MenuTest, KeyboardOpensTheMenuAndRunsCommands) {
    build();
    const std::vector<std::pair<int, bool>> script = {
        {Key::F10, false},   {Key::Down, false},
        {Key::Enter, false},                // Exit
        {'h', true},         {'a', false},  // Alt+H, About
        {'f', true},         {Key::Right, false},
        {Key::Enter, false},  // File, over to Help, About
        {Key::F10, false},   {Key::Escape, false},
        {Key::Enter, false},  // closed: Enter goes to the button
    };
    for (const auto& [k, alt] : script) key(k, alt);
    EXPECT_EQ(ran, (std::vector<std::string>{"Quit", "About", "About"}));
}

TEST_F(MenuTest, ABareLetterOpensAMenuUnlessTheFocusedControlTypesIt) {
    struct Case {
        const char* focus;
        bool withTextBox;
        std::vector<std::string> ran;
    };
    const Case cases[] = {
        {"a button", false, {"Open"}},
        {"a text box", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        ran.clear();
        Form& f = build(c.withTextBox);
        key('f');
        key('o');
        EXPECT_EQ(ran, c.ran);
        f.unload();
    }
}

TEST_F(MenuTest, TheOpenMenuIsDrawnAndDisabledCommandsDoNotRun) {
    Form& f = build();
    f.menuCommand("Open").setEnabled(false);
    key(Key::F10);
    EXPECT_EQ(screen.row(1).substr(3, 4), "File");
    EXPECT_EQ(screen.row(3).substr(4, 4), "Open");
    EXPECT_EQ(screen.row(4).substr(4, 4), "Exit");
    key('o');
    key(Key::Enter);  // the highlight starts on the first usable command
    EXPECT_EQ(ran, (std::vector<std::string>{"Quit"}));
}

TEST_F(MenuTest, MouseOnTitlesAndCommands) {
    build();
    click(1, 4);   // File
    click(3, 4);   // Open
    click(1, 10);  // Help
    click(1, 10);  // Help again closes it
    click(3, 4);   // nothing there now (the button is lower down)
    click(1, 4);
    click(15, 40);  // elsewhere: closes without running anything
    EXPECT_EQ(ran, (std::vector<std::string>{"Open"}));
    app.flush();
    EXPECT_EQ(screen.row(3).substr(3, 4), "    ");
}

TEST_F(MenuTest, ControlsSitBelowTheMenuBar) {
    build();
    // The button's top border is on interior row 2, screen row 4, and its
    // caption on the row below.
    EXPECT_EQ(screen.row(5).substr(3, 6), "Button");
}

}  // namespace

}  // namespace zandrel
