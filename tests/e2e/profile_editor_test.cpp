// The real program in a terminal: the profile editor opened from the main
// menu, one weight and one key edited by keyboard, the profile saved under a
// typed name, and the file's bytes checked afterwards.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "e2e/e2e_flow.h"
#include "e2e/program_screen.h"
#include "support/league_builder.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace {

using namespace e2e;

bool rowShows(TmuxSession& s, const std::string& first, const std::string& second) {
    return pollUntil(kStepMs, [&] {
        for (const std::string& line : s.lines())
            if (line.find(first) != std::string::npos && line.find(second) != std::string::npos)
                return true;
        return false;
    });
}

TEST(ProfileEditor, EditByKeyboardSaveUnderATypedNameAndExit) {
    TempDir dir;
    TmuxSession s(programCommand(), TmuxSession::Options{.workDir = dir.path()});
    ASSERT_TRUE(passBanner(s));

    s.sendKey("M-m");
    ASSERT_TRUE(s.waitFor("Create / Modify Profile", kStepMs)) << s.numberedCapture();
    s.sendKey("c");
    ASSERT_TRUE(s.waitFor("Youth/Exper", kStepMs)) << s.numberedCapture();

    // The focus starts on the QB weight bar.
    s.sendKeys({"Right", "Right", "Right", "Right"});
    ASSERT_TRUE(s.waitFor("5 %", kStepMs)) << s.numberedCapture();
    // Past the other 15 bars of the page to the QB row's first key box.
    for (int i = 0; i < 16; ++i) s.sendKey("Tab");
    s.sendText("SP");
    ASSERT_TRUE(rowShows(s, "QB", "SP")) << s.numberedCapture();

    s.sendKey("M-o");
    ASSERT_TRUE(s.waitFor("Save Profile", kStepMs)) << s.numberedCapture();
    s.sendKey("s");
    ASSERT_TRUE(s.waitFor("Save Drafting Profile", kStepMs)) << s.numberedCapture();
    ASSERT_TRUE(s.waitFor("NONAME.DPR", kStepMs)) << s.numberedCapture();
    s.sendKey("End");
    for (int i = 0; i < 10; ++i) s.sendKey("BSpace");
    s.sendText("MINE.TXT");
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitFor("Drafting Profile Saved to Disk", kStepMs)) << s.numberedCapture();
    s.sendKey("Enter");
    ASSERT_TRUE(s.waitForGone("Drafting Profile Saved to Disk", kStepMs)) << s.numberedCapture();

    s.sendKey("M-o");
    ASSERT_TRUE(s.waitFor("Load Profile", kStepMs)) << s.numberedCapture();
    s.sendKey("e");
    ASSERT_TRUE(s.waitForGone("Youth/Exper", kStepMs)) << s.numberedCapture();
    ASSERT_TRUE(s.waitFor(kCaption, kStepMs)) << s.numberedCapture();

    s.sendKey("F10");
    ASSERT_TRUE(s.waitFor("Create / Modify Profile", kStepMs)) << s.numberedCapture();
    s.sendKey("x");
    ASSERT_TRUE(s.waitForExit(kStepMs)) << s.numberedCapture();

    std::ifstream in(dir.file("MINE.DPR"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    DraftProfile expected = ProfileBuilder().all(1, {9, 9, 9, 9, 9, 9, 9, 9}, 1).build();
    expected.setWeight(1, 5);
    expected.setKey(1, 1, 7);
    EXPECT_EQ(bytes, std::string(expected.bytes.begin(), expected.bytes.end()));
    EXPECT_FALSE(std::ifstream(dir.file("MINE.TXT")).good());
}

}  // namespace

}  // namespace zandrel
