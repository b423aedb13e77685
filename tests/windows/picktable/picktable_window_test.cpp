// The Pick Table window over the set-up: two picks chosen swap their
// holders, a roster player kept at the cursor's pick, and both kept beside
// the league as NAME.PKT when the set-up is confirmed, read again with the
// league.
#include <gtest/gtest.h>

#include "engine/run/pick_table_file.h"
#include "files/binary_file.h"
#include "windows/setup_harness.h"

namespace zandrel {

namespace {

const std::vector<std::string> kThree = {"Harbor Owls", "Mesa Comets", "Delta Rams"};

// Makedrft's "Pick Table..." button, then the keys, then Done by Esc.
void onPickTable(SetupHarness& h, const std::vector<int>& keys) {
    h.clickControl("Makedrft", "Command4");
    for (int k : keys) h.key(k);
    h.key(Key::Escape);
    h.run();
}

TEST(PicktableWindow, SwapsTwoChosenPicksKeepsAPlayerAndTheSetUpKeepsThem) {
    SetupHarness h;
    const std::string league = h.writeLeague(kThree);
    h.loadLeague(league);
    h.continueToMakedrft();
    ASSERT_TRUE(h.visible("Makedrft"));
    // Third-Round Reversal is the third type.
    Form& setup = h.app.form("Makedrft");
    setup.setFocus(setup.comboBox("Combo2"));
    h.key(Key::Down);
    h.key(Key::Down);
    h.run();
    EXPECT_EQ(setup.comboBox("Combo2").text(), "Third-Round Reversal");

    // Round 2 runs backward: Delta Rams, Mesa Comets, Harbor Owls. Choose
    // its first pick, then round 1's first: Harbor Owls's.
    onPickTable(h, {Key::Down, Key::Enter, Key::Up, Key::Enter});
    EXPECT_TRUE(h.everShown("Pick Table")) << h.screen();
    EXPECT_TRUE(h.everShown("Delta Rams")) << h.screen();
    ASSERT_EQ(h.state.settings.swaps.size(), 1u) << h.screen();
    EXPECT_EQ(h.state.settings.swaps[0], (PickSwap{{2, 3}, {1, 1}}));

    // The cursor on round 1's first pick, now Delta Rams's: keep its
    // roster's only player there.
    onPickTable(h, {Key::Tab, Key::Down, Key::Tab, Key::Enter});
    ASSERT_EQ(h.state.settings.keepers.size(), 1u) << h.screen();
    EXPECT_EQ(h.state.settings.keepers[0], (Keeper{3, 1, 1}));

    // Choosing two picks of one team is refused, and nothing changes.
    onPickTable(h, {Key::Enter, Key::Right, Key::Right, Key::Enter, Key::Enter});
    EXPECT_TRUE(h.everShown("Both Picks Are Delta Rams's: There Is Nothing To Swap")) << h.screen();
    EXPECT_EQ(h.state.settings.swaps.size(), 1u);

    h.clickControl("Makedrft", "Command2", 0);
    h.pressEnter();  // Yes
    h.run();
    EXPECT_EQ(h.state.settings.draftType, DraftType::ThirdRoundReversal);
    const std::string kept = pickTableFilePathFor(league);
    ASSERT_TRUE(fileExists(kept));
    EXPECT_EQ(readWholeFile(kept),
              "zandrel-picks 1\r\ntype third-round-reversal\r\nswap 2 3 1 1\r\nkeep 3 1 1\r\n");

    // The league's next set-up starts from them, once this program has let
    // the league go (until then another is refused it).
    h.state.lock.release();
    SetupHarness next;
    next.loadLeague(league);
    EXPECT_EQ(next.state.settings.draftType, DraftType::ThirdRoundReversal);
    EXPECT_EQ(next.state.settings.swaps, h.state.settings.swaps);
    EXPECT_EQ(next.state.settings.keepers, h.state.settings.keepers);
    next.continueToMakedrft();
    EXPECT_EQ(next.app.form("Makedrft").comboBox("Combo2").text(), "Third-Round Reversal");
}

TEST(PicktableWindow, APlainSetUpLeavesNoPickTableFile) {
    SetupHarness h;
    const std::string league = h.writeLeague(kThree);
    writeBytes(pickTableFilePathFor(league), "zandrel-picks 1\r\ntype snake\r\n");
    h.loadLeague(league);
    EXPECT_EQ(h.state.settings.draftType, DraftType::Snake);
    h.continueToMakedrft();
    Form& setup = h.app.form("Makedrft");
    EXPECT_EQ(setup.comboBox("Combo2").text(), "Snake");
    setup.setFocus(setup.comboBox("Combo2"));
    h.key(Key::Up);
    h.clickControl("Makedrft", "Command2", 0);
    h.pressEnter();
    h.run();
    EXPECT_EQ(h.state.settings.draftType, DraftType::Standard);
    EXPECT_FALSE(fileExists(pickTableFilePathFor(league)));
}

}  // namespace

}  // namespace zandrel
