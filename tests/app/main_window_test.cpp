// The main window as the program runs it: start-up messages, then the menu.
#include "windows/main/main_window.h"

#include <gtest/gtest.h>

#include <string>

#include "app/program.h"
#include "support/ui/recording_backend.h"
#include "ui/core/app.h"
#include "ui/terminal/headless_backend.h"
#include "windows/app_state.h"
#include "windows/main/command_line.h"

namespace zandrel {

namespace {

struct MainWindowRun {
    RecordingBackend backend;
    ManualClock clock;
    AppState state;

    void run(const std::string& commandLine) {
        App app(backend, clock);
        registerAllWindows(app, state, parseCommandLine(commandLine));
        runWindows(app, state);
    }
};

TEST(MainWindow, StartupMessagesComeInOrderThenTheWindowWithItsMenu) {
    MainWindowRun m;
    for (int i = 0; i < 3; ++i) m.backend.pushKey(Key::Enter);
    m.backend.pushKey('m', true);  // Main Menu
    m.backend.pushKey('a');        // About
    m.backend.pushKey(Key::Enter);
    m.backend.pushKey(Key::F10);
    m.backend.pushKey('x');  // Exit
    m.run("/W50 /D");

    EXPECT_FLOAT_EQ(m.state.settings.weightingFactor, 50.0f);
    const int debug = m.backend.firstFrameWith("Zandrel is in Debugging Mode");
    const int weighting = m.backend.firstFrameWith("Weighting Factor increased by  50%");
    const int banner = m.backend.firstFrameWith(kStartupBanner);
    const int window =
        m.backend.firstFrameWith("ZANDREL - Draft Simulator For FPS: FOOTBALL PRO(tm)");
    const int about = m.backend.firstFrameWith("Zandrel - v1.00");
    ASSERT_GE(debug, 0);
    EXPECT_LT(debug, weighting);
    EXPECT_LT(weighting, banner);
    EXPECT_LT(banner, window);
    EXPECT_LT(window, about);
    // Exit ended the program with nothing left to answer.
    EXPECT_TRUE(m.backend.scriptEmpty());
}

TEST(MainWindow, WithoutSwitchesOnlyTheBannerIsShownAndTheFactorStays100) {
    MainWindowRun m;
    m.backend.pushKey(Key::Enter);
    m.backend.pushKey('m', true);
    m.backend.pushKey('x');
    m.run("");

    EXPECT_FLOAT_EQ(m.state.settings.weightingFactor, 100.0f);
    EXPECT_EQ(m.backend.firstFrameWith("Debugging Mode"), -1);
    EXPECT_EQ(m.backend.firstFrameWith("Weighting Factor"), -1);
    EXPECT_GE(m.backend.firstFrameWith(kStartupBanner), 0);
}

TEST(MainWindow, StartDraftHidesTheMainWindowAndAbortBringsItBack) {
    MainWindowRun m;
    m.backend.pushKey(Key::Enter);
    m.backend.pushKey('m', true);
    m.backend.pushKey('s');        // Start Draft
    m.backend.pushKey('a', true);  // Abort on Set Draft Order
    m.backend.pushKey('m', true);
    m.backend.pushKey('x');
    m.run("");

    const int order = m.backend.firstFrameWith("Set Draft Order");
    ASSERT_GE(order, 0);
    EXPECT_EQ(m.backend.frames[static_cast<std::size_t>(order)].find("ZANDREL - Draft"),
              std::string::npos);
    EXPECT_GE(m.backend.firstFrameWith("ZANDREL - Draft", order + 1), 0);
}

// The row below the main window (18) names its main keys; Alt+X ends the
// program there, as the menu's Exit does.
TEST(MainWindow, TheRowBelowItNamesTheMainKeysAndAltXExits) {
    MainWindowRun m;
    m.backend.pushKey(Key::Enter);
    m.backend.pushKey('x', true);
    m.run("");
    EXPECT_TRUE(m.backend.scriptEmpty()) << "Alt+X did not end the program";
    const int window = m.backend.firstFrameWith("ZANDREL - Draft");
    ASSERT_GE(window, 0);
    const std::string& frame = m.backend.frames[static_cast<std::size_t>(window)];
    const std::string hint = kMainKeysHint;
    const std::string row18 = frame.substr(18 * 81, 80);
    EXPECT_EQ(row18.find(hint), (80 - hint.size()) / 2) << frame;
    for (const char* key : {"F10", "F1 Keys", "Alt+X"})
        EXPECT_NE(row18.find(key), std::string::npos) << key;
}

}  // namespace

}  // namespace zandrel
