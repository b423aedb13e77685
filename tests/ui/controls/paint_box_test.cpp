/*
 * Checks that a paint box hands painting, keys, clicks and the wheel to the functions a form sets
 * on it, and that what it refuses travels on. Each hook adds a string to seen, so one ordered list
 * shows which handler got which event. buildForm() only makes the window; the test shows it, reads
 * its interior() and aims at cells relative to that.
 */
#include <gtest/gtest.h>

#include "ui/base/canvas.h"
#include "ui/forms/form.h"
#include "ui/window_fixture.h"

namespace zandrel {

namespace {

// A window with a self-painted box beside a button, and a second window
// that may be shown modally over it.
struct PaintBoxTest : WindowTest {
    // Shared by the box, the button and the window, so its order also shows who was asked and who
    // was passed over.
    std::vector<std::string> seen;

    Form& buildForm() {
        FormLayout layout{
            .name = "Main", .caption = "Main", .top = 0, .left = 0, .height = 20, .width = 60};
        layout.controls = {buttonAt("Go", kNoIndex, 0, 0, "&Go"),
                           {.name = "Box",
                            .cls = ControlClass::PaintBox,
                            .top = 4,
                            .left = 2,
                            .height = 5,
                            .width = 20,
                            .fore = Color::Yellow,
                            .back = Color::Blue}};
        // The box comes before the button so that it has the focus first; the "focused" text and
        // the Down key in the tests depend on it.
        layout.tabOrder = {{"Box"}, {"Go"}};
        return make(layout, [this](Form& f) {
            f.button("Go").onClick = [this] { seen.push_back("go"); };
            PaintBox& box = f.paintBox("Box");
            box.onPaint = [](Canvas& canvas, const Rect& area, bool focused) {
                canvas.text(area.top, area.left, focused ? "focused" : "idle", Color::Yellow,
                            Color::Blue);
            };
            // The return value tells whether the key was used. Returning false for all but Down is
            // what lets b reach the window's handler and g reach the button.
            box.onKey = [this](const Event& e) {
                if (e.key != Key::Down) return false;
                seen.push_back("down");
                return true;
            };
            // The position arrives in screen coordinates, not counted from the box's corner, as
            // the expected strings show.
            box.onMouseDown = [this](int row, int col, bool) {
                seen.push_back("click " + std::to_string(row) + "," + std::to_string(col));
            };
            box.onWheel = [this](int row, int col, int notches) {
                seen.push_back("wheel " + std::to_string(row) + "," + std::to_string(col) + " " +
                               std::to_string(notches));
                return true;
            };
            f.onKey = [this](const Event& e) {
                if (e.key != 'b') return false;
                seen.push_back("window b");
                return true;
            };
        });
    }
    // Queues one wheel event and pumps once, so its entry is logged before the next step of the
    // test.
    void wheel(int row, int col, int notches) {
        screen.push(Event::wheelAt(row, col, notches));
        app.pumpOnce();
    }
};

TEST_F(PaintBoxTest, PaintsTakesKeysClicksAndTheWheelThroughItsHooks) {
    Form& f = buildForm();
    f.show();
    app.flush();
    const Rect inner = f.interior();
    EXPECT_EQ(screen.row(inner.top + 4).substr(static_cast<std::size_t>(inner.left + 2), 7),
              "focused");
    // This cell is inside the box but away from the seven letters onPaint draws, so its blue comes
    // from the box's own background.
    EXPECT_EQ(screen.frame().at(inner.top + 6, inner.left + 10).back, Color::Blue);
    key(Key::Down);
    wheel(inner.top + 5, inner.left + 3, 1);
    wheel(inner.top + 5, inner.left + 3, -1);
    // Off the box, over the button: nobody scrolls.
    wheel(inner.top + 1, inner.left + 1, 1);
    // The last cell of the box: 4 + 5 - 1 = 8 down and 2 + 20 - 1 = 21 across, so the far corner
    // still counts as inside.
    click(inner.top + 8, inner.left + 21);
    // A letter neither the box nor an access key takes goes to the window.
    key('b');
    // An access letter stays the button's.
    key('g');
    const std::vector<std::string> expected = {
        "down",
        "wheel " + std::to_string(inner.top + 5) + "," + std::to_string(inner.left + 3) + " 1",
        "wheel " + std::to_string(inner.top + 5) + "," + std::to_string(inner.left + 3) + " -1",
        "click " + std::to_string(inner.top + 8) + "," + std::to_string(inner.left + 21),
        "window b",
        "go"};
    EXPECT_EQ(seen, expected);
}

TEST_F(PaintBoxTest, AModalWindowInFrontKeepsTheWheelFromTheOneBehind) {
    Form& f = buildForm();
    f.show();
    FormLayout over{
        .name = "Over", .caption = "Over", .top = 12, .left = 30, .height = 6, .width = 20};
    over.controls = {buttonAt("Ok", kNoIndex, 0, 0, "&Ok")};
    Form& modal = make(over, [](Form& o) { o.button("Ok").onClick = [&o] { o.hide(); }; });
    const Rect inner = f.interior();
    // Both events are queued beforehand because showModal() returns only after the window is
    // hidden. The wheel is aimed at the box, outside the front window; the o then presses Ok,
    // whose handler hides the window and ends the wait.
    screen.push(Event::wheelAt(inner.top + 5, inner.left + 3, 1));
    screen.pushKey('o');
    modal.showModal();
    EXPECT_TRUE(seen.empty());
}

}  // namespace

}  // namespace zandrel
