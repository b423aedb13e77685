// The 80 x 25 screen in terminals of other sizes.
#include <gtest/gtest.h>

#include "e2e/e2e_flow.h"
#include "e2e/program_screen.h"
#include "support/league_builder.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

using namespace e2e;

// Runs the real program in tmux terminals of chosen sizes and checks what it draws and how it
// reacts to input. Each test gives its session a fresh working directory, waits for the banner,
// and only then compares cells, clicks or presses a key. Rows and columns are those of the
// terminal, so in 100 x 30 they include the centring offset.
TmuxSession::Options sized(int cols, int rows, const TempDir& dir) {
    return TmuxSession::Options{.cols = cols, .rows = rows, .workDir = dir.path()};
}

// In 100 x 30 the screen stands 2 rows down and 10 columns in: the same 80 x 25
// cells as in an 80 x 25 terminal, and blank around them.
TEST(TerminalSize, LargerTerminalShowsTheScreenCentred) {
    // Declared before the sessions, so the directories are destroyed after them.
    TempDir smallDir, largeDir;
    TmuxSession small(programCommand(), sized(80, 25, smallDir));
    TmuxSession large(programCommand(), sized(100, 30, largeDir));
    // The caption row moves with the offset: 3 in the small terminal, 3 + 2 = 5 in the large one.
    for (auto [session, captionRow] : {std::pair{&small, 3}, std::pair{&large, 5}})
        ASSERT_TRUE(passBanner(*session, captionRow));

    auto sameScreen = [&] {
        auto inner = small.lines();
        auto outer = large.lines();
        // An incomplete capture counts as not yet equal, which also keeps the indexing below in
        // range.
        if (inner.size() != 25 || outer.size() != 30) return false;
        for (int row = 0; row < 30; ++row) {
            // Rows 2 to 26 map to inner rows 0 to 24; rows 0, 1 and 27 to 29 must be blank.
            bool onScreen = row >= 2 && row < 27;
            std::string expected = onScreen ? columnsOf(inner[row - 2], 0, 80) : "";
            if (columnsOf(outer[row], 10, 80) != expected) return false;
            if (!columnsOf(outer[row], 0, 10).empty() || !columnsOf(outer[row], 90, 10).empty())
                return false;
        }
        return true;
    };
    EXPECT_TRUE(pollUntil(kStepMs, sameScreen)) << "80 x 25:\n"
                                                << small.numberedCapture() << "100 x 30:\n"
                                                << large.numberedCapture();
}

// The program sees the click at the screen cell, not the terminal cell.
TEST(TerminalSize, ClickInALargerTerminalHitsTheButtonUnderIt) {
    TempDir dir;
    TmuxSession s(programCommand(), sized(100, 30, dir));
    auto ok = waitForBanner(s);
    ASSERT_TRUE(ok) << s.numberedCapture();
    // The position comes from the captured terminal, so the program itself must take off the
    // offset.
    s.click(ok->row, ok->col);
    EXPECT_TRUE(waitForMainWindow(s, *ok, 5))
        << "a click on OK at terminal row " << ok->row << ", column " << ok->col
        << " did not close the banner:\n"
        << s.numberedCapture();
}

TEST(TerminalSize, SmallTerminalAsksToBeEnlargedThenShowsTheProgram) {
    TempDir dir;
    TmuxSession s(programCommand(), sized(60, 20, dir));
    const std::string notice = "Please enlarge the terminal to at least 80 x 25";
    ASSERT_TRUE(s.waitFor(notice, kStartMs)) << s.numberedCapture();
    // The banner must not show while the notice is up.
    EXPECT_FALSE(findOnScreen(s.lines(), "OK")) << s.numberedCapture();

    s.resize(80, 25);
    auto ok = waitForBanner(s);
    ASSERT_TRUE(ok) << s.numberedCapture();
    EXPECT_EQ(s.capture().find(notice), std::string::npos) << s.numberedCapture();
    s.sendKey("Enter");
    EXPECT_TRUE(waitForMainWindow(s, *ok, 3)) << s.numberedCapture();
}

}  // namespace

}  // namespace zandrel
