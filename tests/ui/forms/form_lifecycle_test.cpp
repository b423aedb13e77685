/*
 * Exercises the life of a form around the event loop: modal loops inside each other, unloading and
 * building again, errors leaving a handler, quitting, and input typed ahead. Input is queued on
 * the backend before a loop starts, and every nested loop draws from that same queue. A loop that
 * still waits when the queue is empty ends with ScriptExhausted instead of hanging, so some tests
 * expect that exception as proof of waiting. Handlers write to a log or counter, whose order shows
 * which loop returned first.
 */
#include <gtest/gtest.h>

#include "files/file_error.h"
#include "support/ui/screen_compare.h"
#include "ui/forms/form.h"
#include "ui/window_fixture.h"

namespace zandrel {

namespace {

// The name is passed on as a view and serves as the caption too, so the text behind it must
// outlive the layout; the callers pass literals.
FormLayout windowAt(std::string_view name, int top, int left, int height = 10, int width = 40) {
    return {
        .name = name, .caption = name, .top = top, .left = left, .height = height, .width = width};
}

struct ModalTest : WindowTest {
    std::vector<std::string> log;

    // Makes two forms and shows neither. Open blocks inside its handler until the inner modal loop
    // ends, so the entry "inner returned" marks the moment control comes back to the outer form.
    void build() {
        FormLayout outer = windowAt("Outer", 0, 0, 20, 70);
        outer.controls = {buttonAt("Open", kNoIndex, 0, 0, "&Open"),
                          buttonAt("Close", kNoIndex, 0, 12, "&Close")};
        outer.tabOrder = {{"Open"}, {"Close"}};
        make(outer, [this](Form& f) {
            f.button("Open").onClick = [this] {
                log.push_back("open inner");
                // The inner form is looked up by name at the click, because it has not been made
                // yet when this handler is set.
                app.form("Inner").showModal();
                log.push_back("inner returned");
            };
            f.button("Close").onClick = [this, &f] {
                log.push_back("close outer");
                f.hide();
            };
        });
        FormLayout inner = windowAt("Inner", 5, 5);
        inner.controls = {buttonAt("Done", kNoIndex, 0, 0, "&Done"),
                          buttonAt("HideOuter", kNoIndex, 0, 12, "&Hide outer", 14),
                          buttonAt("Quit", kNoIndex, 4, 0, "&Quit")};
        // Only Done is in the tab order, so Enter presses it as soon as the window opens; the
        // other two buttons are pressed by their access letters.
        inner.tabOrder = {{"Done"}};
        make(inner, [this](Form& f) {
            f.button("Done").onClick = [this, &f] {
                log.push_back("inner done");
                f.hide();
            };
            f.button("HideOuter").onClick = [this] {
                log.push_back("hide outer");
                app.form("Outer").hide();
            };
            f.button("Quit").onClick = [this] { app.quit(); };
        });
    }
};

TEST_F(ModalTest, NestedModalLoopsReturnInnerFirstAndTheOuterGoesOn) {
    build();
    screen.pushKey(Key::Enter);  // Open
    screen.pushKey(Key::Enter);  // Done
    // The focus is still on Open when the inner window has closed, so a single Tab reaches Close.
    screen.pushKey(Key::Tab);
    screen.pushKey(Key::Enter);  // Close
    app.form("Outer").showModal();
    EXPECT_EQ(log, (std::vector<std::string>{"open inner", "inner done", "inner returned",
                                             "close outer"}));
    // An empty script shows that each loop took just the keys meant for it and ended without
    // waiting for more.
    EXPECT_TRUE(screen.scriptEmpty());
    EXPECT_FALSE(app.form("Outer").visible());
}

// The outer form is hidden while its own loop is stuck below the Open handler. That loop can
// notice only after the inner one has returned, so "inner done" and "inner returned" must still be
// logged.
TEST_F(ModalTest, EachLoopWatchesItsOwnFormOnly) {
    build();
    screen.pushKey(Key::Enter);     // Open
    screen.pushKey('h', true);      // the inner window hides the outer one: the inner loop goes on
    screen.pushKey('d', true);      // Done
    app.form("Outer").showModal();  // returns: its form is hidden once the inner loop is over
    EXPECT_EQ(log, (std::vector<std::string>{"open inner", "hide outer", "inner done",
                                             "inner returned"}));
    EXPECT_TRUE(screen.scriptEmpty());
}

TEST_F(ModalTest, QuitEndsEveryLoopAndLaterModalShowsReturnAtOnce) {
    build();
    screen.pushKey(Key::Enter);  // Open
    screen.pushKey('q', true);   // Quit from two loops deep
    app.form("Outer").showModal();
    EXPECT_TRUE(app.quitting());
    // The entry "inner returned" shows that quitting makes showModal return normally: the rest of
    // the Open handler still runs, and nothing is thrown through it.
    EXPECT_EQ(log, (std::vector<std::string>{"open inner", "inner returned"}));
    app.form("Inner").showModal();  // no input left: it must not wait
    app.run();
}

TEST_F(ModalTest, ClicksOutsideTheModalWindowAreDropped) {
    build();
    // The inner window covers rows 5 to 14 and columns 5 to 44, so row 2, column 14 hits only the
    // outer Close button. Had that click got through, "close outer" would be the first entry in
    // the log.
    screen.pushClick(2, 14);  // Close on the outer window, outside the inner one
    screen.pushClick(7, 8);   // Done on the inner one (interior starts at 6, 6)
    app.form("Outer").show();
    app.form("Inner").showModal();
    EXPECT_EQ(log, (std::vector<std::string>{"inner done"}));
    EXPECT_TRUE(app.form("Outer").visible());
}

TEST_F(ModalTest, ScriptRunningOutWhileAWindowWaitsThrows) {
    build();
    EXPECT_THROW(app.form("Inner").showModal(), ScriptExhausted);
    // Also from inside a handler: the error boundary lets it through.
    screen.pushKey(Key::Enter);
    app.form("Outer").show();
    EXPECT_THROW(app.run(), ScriptExhausted);
    // The last entry is the one written before showModal, so the exception left the handler at
    // that call and skipped "inner returned".
    EXPECT_EQ(log.back(), "open inner");
}

// Counts how often the form is built. The loader adds one list item each time, so a count of 1
// after a reload proves that the old list was not kept.
struct ReloadTest : WindowTest {
    int loads = 0;
    void build() {
        FormLayout layout = windowAt("Win", 1, 1, 15, 60);
        layout.controls = {
            labelAt("Caption", kNoIndex, 0, 0, "Stored"),
            {.name = "Bar",
             .cls = ControlClass::HScroll,
             .top = 1,
             .left = 0,
             .width = 20,
             .min = 1,
             .max = 10,
             .value = 3},
            {.name = "List",
             .cls = ControlClass::ListBox,
             .top = 2,
             .left = 0,
             .height = 4,
             .width = 20},
            labelAt("Hidden", kNoIndex, 7, 0, "not shown"),
        };
        layout.controls[3].visible = false;
        make(layout, [this](Form& f) {
            ++loads;
            f.listBox("List").addItem("loaded");
        });
    }
};

TEST_F(ReloadTest, UnloadThenUseBuildsTheFormAgainInItsStoredState) {
    build();
    Form& first = app.form("Win");
    first.show();
    app.flush();
    const std::string fresh = screen.screenText();

    // Each change touches a different kind of stored state: caption, value, list contents,
    // visibility and window title.
    first.label("Caption").setCaption("Changed");
    first.hScroll("Bar").setValue(9);
    first.listBox("List").addItem("added");
    first.label("Hidden").setVisible(true);
    first.setCaption("Other");
    first.unload();
    EXPECT_FALSE(app.isLoaded("Win"));

    // Asking for an unloaded form builds it anew and runs the loader a second time, but does not
    // show it. The test takes a new reference here and leaves the old one alone after unload.
    Form& again = app.form("Win");
    EXPECT_EQ(loads, 2);
    EXPECT_FALSE(again.visible());
    EXPECT_EQ(again.label("Caption").caption(), "Stored");
    EXPECT_EQ(again.hScroll("Bar").value(), 3);
    EXPECT_EQ(again.listBox("List").listCount(), 1);
    again.show();
    app.flush();
    // Comparing the whole screen also covers what is not checked one by one, such as the window
    // title and the hidden label.
    EXPECT_TRUE(sameScreenText(fresh, screen.screenText()));
}

TEST_F(ReloadTest, MissingControlsAndWrongClassesAreProgrammingErrors) {
    build();
    Form& f = app.form("Win");
    EXPECT_THROW(f.button("Nope"), std::logic_error);
    // The label exists but is not part of an array, so asking for it with index 0 is an error,
    // just as asking for Bar as a list box is.
    EXPECT_THROW(f.label("Caption", 0), std::logic_error);
    EXPECT_THROW(f.listBox("Bar"), std::logic_error);
    EXPECT_THROW(f.menuCommand("Nope"), std::logic_error);
    EXPECT_THROW(app.form("Unregistered"), std::logic_error);
    EXPECT_TRUE(f.has("Bar"));
    EXPECT_FALSE(f.has("Bar", 0));
}

TEST_F(WindowTest, AHandlerMayUnloadItsOwnFormAndGoOnUsingIt) {
    FormLayout temp = windowAt("Temp", 8, 8);
    temp.controls = {buttonAt("Ok", kNoIndex, 0, 0, "&Ok")};
    temp.tabOrder = {{"Ok"}};
    FormLayout layout = windowAt("Self", 0, 0);
    layout.controls = {buttonAt("Go", kNoIndex, 0, 0, "&Go"), labelAt("Note", kNoIndex, 4, 0, "")};
    layout.tabOrder = {{"Go"}};
    int loads = 0;
    make(layout, [&](Form& f) {
        ++loads;
        f.button("Go").onClick = [&] {
            // The form is unloaded while its own handler runs, yet the handler goes on to use the
            // form, its label and its button. The form and the running handler must therefore stay
            // alive until the handler returns, even through the nested loop below.
            f.unload();
            // A nested loop runs while this handler still holds its form.
            Form& box =
                app.openForm(temp, [](Form& b) { b.button("Ok").onClick = [&b] { b.unload(); }; });
            box.showModal();
            f.label("Note").setCaption("still here");
            f.button("Go").onClick = nullptr;  // even replacing the running handler
        };
    });
    // The first Enter presses Go; the second is read by the nested loop and presses Ok, which
    // unloads the box and so ends that loop.
    screen.pushKey(Key::Enter);
    screen.pushKey(Key::Enter);
    app.form("Self").show();
    app.run();  // returns: nothing is shown any more
    EXPECT_FALSE(app.isLoaded("Self"));
    // Using the form after its unload did not load it again, so this lookup is what raises the
    // count to 2.
    app.form("Self");
    EXPECT_EQ(loads, 2);
}

// The parameter picks the exception: 0 throws a FileError, 1 a standard out_of_range, so the
// boundary is tried with both kinds.
struct ErrorBoundaryTest : WindowTest, ::testing::WithParamInterface<int> {};

TEST_P(ErrorBoundaryTest, AnErrorEscapingAHandlerIsShownAndTheProgramGoesOn) {
    FormLayout layout = windowAt("Main", 0, 0, 20, 70);
    layout.controls = {buttonAt("Go", kNoIndex, 0, 0, "&Go")};
    layout.tabOrder = {{"Go"}};
    int presses = 0;
    make(layout, [&](Form& f) {
        f.button("Go").onClick = [&] {
            // Only the first press throws. The second just counts, which shows that the button
            // still works after the error.
            if (++presses > 1) return;
            if (GetParam() == 0) throw FileError("C:\\LEAGUE.LGE", "No such file or directory");
            throw std::out_of_range("List1.RemoveItem: position 7");
        };
    });
    app.form("Main").show();
    screen.pushKey(Key::Enter);
    EXPECT_THROW(app.run(), ScriptExhausted);  // waiting in the message box
    const std::string text = GetParam() == 0 ? "C:\\LEAGUE.LGE: No such file or directory"
                                             : "List1.RemoveItem: position 7";
    EXPECT_NE(screen.screenText().find(text), std::string::npos) << screen.screenText();

    // The exhausted script ended the wait, but the box is still open, so the first Enter goes to
    // its OK and only the second reaches Go.
    screen.pushKey(Key::Enter);  // OK on the message box
    screen.pushKey(Key::Enter);  // the button again
    runScript();
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(screen.screenText().find(text), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(FileErrorAndOthers, ErrorBoundaryTest, ::testing::Values(0, 1));

TEST_F(WindowTest, ErrorsCanGoToAReporterOfTheirOwn) {
    FormLayout layout = windowAt("Main", 0, 0);
    layout.controls = {buttonAt("Go", kNoIndex, 0, 0, "&Go")};
    layout.tabOrder = {{"Go"}};
    make(layout,
         [](Form& f) { f.button("Go").onClick = [] { throw FileError("X.DPR", "denied"); }; });
    std::vector<std::string> reported;
    // With a reporter set no message box opens, so one Enter is enough and the script can run to
    // its end.
    app.setErrorReporter([&](const std::string& text) { reported.push_back(text); });
    app.form("Main").show();
    screen.pushKey(Key::Enter);
    runScript();
    EXPECT_EQ(reported, (std::vector<std::string>{"X.DPR: denied"}));
}

// The App shows no box of its own: the reporter and the Keys box are what it
// is handed. Without them an error is not dropped but goes on out of the loop,
// and F1 opens nothing; the Keys box it is handed gets the window in front.
TEST(HandedDialogs, TheAppUsesTheKeysBoxAndReporterItIsHandedAndDropsNoError) {
    for (const bool handed : {false, true}) {
        SCOPED_TRACE(handed ? "handed" : "none");
        HeadlessBackend screen;
        ManualClock clock;
        // The fixture's App already answers F1 with a Keys box, so this test builds a bare one and
        // hands it the dialogs only in the second round.
        App app(screen, clock);
        FormLayout layout = windowAt("Main", 0, 0);
        layout.controls = {buttonAt("Go", kNoIndex, 0, 0, "&Go")};
        layout.tabOrder = {{"Go"}};
        app.registerForm(layout, [](Form& f) {
            f.button("Go").onClick = [] { throw FileError("X.DPR", "denied"); };
        });
        std::vector<const Form*> keysFor;
        std::vector<std::string> reported;
        if (handed) {
            app.setKeysBox([&](Form& f) { keysFor.push_back(&f); });
            app.setErrorReporter([&](const std::string& text) { reported.push_back(text); });
        }
        Form& main = app.form("Main");
        main.show();
        screen.pushKey(Key::F1);
        app.pumpOnce();
        // The stack holds just the main window in both rounds: without a Keys box F1 opens
        // nothing, and the one handed over here merely records the form it was given.
        EXPECT_EQ(app.stack(), (std::vector<Form*>{&main}));
        EXPECT_EQ(keysFor, handed ? std::vector<const Form*>{&main} : std::vector<const Form*>{});
        screen.pushKey(Key::Enter);
        if (handed) {
            app.pumpOnce();
            EXPECT_EQ(reported, (std::vector<std::string>{"X.DPR: denied"}));
        } else {
            EXPECT_THROW(app.pumpOnce(), FileError);
        }
    }
}

}  // namespace

namespace {

// The notice of a terminal too small has no window to take a key; its Esc
// comes as EndProgram, which ends the program in the loop and in a pause.
TEST_F(WindowTest, EndProgramEndsTheLoopAndAPause) {
    make({.name = "Main"}).show();
    screen.push(Event::endProgram());
    // This key must stay unread: the one event still pending below shows that the loop stopped at
    // EndProgram.
    screen.pushKey('x');
    app.run();
    EXPECT_TRUE(app.quitting());
    EXPECT_EQ(screen.pending(), 1u) << "the loop went on after EndProgram";

    // The first App is already quitting, so the pause is tried on a second one with its own
    // backend.
    HeadlessBackend other;
    App paused(other, clock);
    other.push(Event::endProgram());
    EXPECT_FALSE(paused.pauseWatchingKeys(10, [](const Event&) { return true; }));
    EXPECT_TRUE(paused.quitting());
}

}  // namespace

namespace {

// What a pause read and what the backend still holds: only what was typed
// ahead goes, in both; the test's own later input stays, in order.
TEST_F(WindowTest, DroppingTypedAheadInputKeepsWhatWasNotTypedAhead) {
    std::string typed;
    Form& f = make({.name = "Main"});
    f.onKey = [&typed](const Event& e) {
        typed += static_cast<char>(e.key);
        return true;
    };
    f.show();
    screen.pushTypedAheadKey('a');
    screen.pushKey('b');
    screen.pushTypedAheadKey('c');
    // The pause reads a, b and c and holds them, while d, e and f stay in the backend. Dropping
    // must go through both places: a and c leave the first, d and e the second, and "bf" remains
    // in the order typed.
    app.pauseWatchingKeys(10, [](const Event&) { return false; });  // keeps all three
    screen.pushTypedAheadKey('d');
    screen.pushTypedAheadKey('e');
    screen.pushKey('f');
    app.dropTypedAhead();
    runScript();
    EXPECT_EQ(typed, "bf");
}

}  // namespace

}  // namespace zandrel
