#pragma once
// A window system on the headless backend, with layouts made in the test.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "ui/dialogs/standard_dialogs.h"
#include "ui/forms/app.h"
#include "ui/terminal/headless_backend.h"

namespace zandrel {

struct WindowTest : ::testing::Test {
    HeadlessBackend screen;
    ManualClock clock;
    App app{screen, clock};
    std::deque<FormLayout> layouts;  // registered layouts must outlive the App's use
    std::deque<std::string> texts;   // and so must the texts they view

    WindowTest() { useStandardDialogs(app); }

    // Registers the layout and loads the form.
    Form& make(FormLayout layout, std::function<void(Form&)> onLoad = {}) {
        layouts.push_back(std::move(layout));
        app.registerForm(layouts.back(), std::move(onLoad));
        return app.form(layouts.back().name);
    }
    std::string_view keep(std::string s) { return texts.emplace_back(std::move(s)); }

    // Feeds one scripted key or click through the loop, then repaints so the
    // frame shows its effect.
    void key(int k, bool alt = false) {
        screen.pushKey(k, alt);
        app.pumpOnce();
        app.flush();
    }
    void click(int row, int col) {
        screen.pushClick(row, col);
        app.pumpOnce();
        app.pumpOnce();
        app.flush();
    }
    // A mouse down, a move with the button held and the release there.
    void drag(int row, int col, int toRow, int toCol) {
        screen.push(Event::mouseDown(row, col));
        screen.push(Event::mouseMove(toRow, toCol));
        screen.push(Event::mouseUp(toRow, toCol));
        for (int i = 0; i < 3; ++i) app.pumpOnce();
        app.flush();
    }
    void wheel(int row, int col, int notches) {
        screen.push(Event::wheelTurn(row, col, notches));
        app.pumpOnce();
        app.flush();
    }
    // Runs the main loop until the script is used up.
    void runScript() {
        try {
            app.run();
        } catch (const ScriptExhausted&) {
        }
    }
    std::string focusedName() {
        Form* f = app.activeForm();
        Control* c = f ? f->focused() : nullptr;
        if (!c) return "-";
        return c->index() == kNoIndex ? c->name()
                                      : c->name() + "(" + std::to_string(c->index()) + ")";
    }
};

inline ControlLayout buttonAt(std::string_view name, int index, int top, int left,
                              std::string_view caption, int width = 10) {
    return {.name = name,
            .index = index,
            .cls = ControlClass::Button,
            .top = top,
            .left = left,
            .height = 3,
            .width = width,
            .caption = caption};
}

inline ControlLayout labelAt(std::string_view name, int index, int top, int left,
                             std::string_view caption, int width = 10) {
    return {.name = name,
            .index = index,
            .cls = ControlClass::Label,
            .top = top,
            .left = left,
            .height = 1,
            .width = width,
            .caption = caption};
}

}  // namespace zandrel
