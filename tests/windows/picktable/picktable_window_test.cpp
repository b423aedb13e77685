// The Pick Table window over the set-up: two picks chosen swap their
// holders, a roster player kept at the cursor's pick, and both kept beside
// the league as NAME.PKT when the set-up is confirmed, read again with the
// league.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/picks/pick_table_file.h"
#include "files/binary_file.h"
#include "league/league_siblings.h"
#include "windows/picktable/picktable_view.h"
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

// A type other than Standard is the league's next draft's too, with no swap
// or keeper to go with it.
TEST(PicktableWindow, ASnakeSetUpIsKeptForTheNextDraft) {
    SetupHarness h;
    const std::string league = h.writeLeague(kThree);
    h.loadLeague(league);
    h.continueToMakedrft();
    Form& setup = h.app.form("Makedrft");
    setup.setFocus(setup.comboBox("Combo2"));
    h.key(Key::Down);
    h.clickControl("Makedrft", "Command2", 0);
    h.pressEnter();  // Yes
    h.run();
    EXPECT_EQ(h.state.settings.draftType, DraftType::Snake);
    EXPECT_EQ(readWholeFile(pickTableFilePathFor(league)), "zandrel-picks 1\r\ntype snake\r\n");
}

// By the mouse: a click on each of two picks swaps them; a click on a pick,
// a roster player and "Keep At This Pick" keeps him there, and lets the
// clicked pick go, so the next click on a pick only chooses it.
TEST(PicktableWindow, TheMouseSwapsTwoPicksAndKeepsAPlayerWithoutASwapLeftPending) {
    SetupHarness h;
    const std::string league = h.writeLeague(kThree);
    h.loadLeague(league);
    h.continueToMakedrft();
    ASSERT_TRUE(h.visible("Makedrft"));
    const ScreenCell grid = h.cellOf("Picktable", "Grid1");
    auto clickPick = [&](int round, int pick) {
        h.backend.pauseThenClick(grid.row + round, grid.col + PickTableView::kRowHeadWidth +
                                                       (pick - 1) * PickTableView::kCellStep + 1);
    };
    h.clickControl("Makedrft", "Command4");
    clickPick(1, 1);
    clickPick(2, 2);
    clickPick(3, 1);  // Harbor Owls's
    h.clickControl("Picktable", "List1");
    h.clickControl("Picktable", "Command1", 0);
    clickPick(4, 2);  // only chosen
    clickPick(4, 2);  // and let go
    // Harbor Owls's pick of round 3 keeps a player: it cannot go.
    clickPick(3, 1);
    clickPick(4, 2);
    h.pressEnter();  // the refusal
    h.key(Key::Escape);
    h.run();
    EXPECT_TRUE(h.visible("Makedrft"));
    EXPECT_TRUE(h.everShown("Round 1, Pick 1 (Harbor Owls) chosen"));
    EXPECT_TRUE(h.everShown("Round 4, Pick 2 (Mesa Comets) chosen"));
    EXPECT_TRUE(h.everShown("That Swap Cannot Be Made :"));
    EXPECT_EQ(h.state.settings.swaps, (std::vector<PickSwap>{{{1, 1}, {2, 2}}}));
    EXPECT_EQ(h.state.settings.keepers, (std::vector<Keeper>{{1, 1, 3}}));
}

// A NAME.PKT that cannot be read, is not one of ours or does not fit the
// league is told once on loading; the league loads all the same and its
// set-up starts from the draft order.
TEST(PicktableWindow, ABadPickTableFileIsToldAndTheSetUpStartsFromTheDraftOrder) {
    const std::string head = "zandrel-picks 1\r\ntype snake\r\n";
    const struct Case {
        const char* what;
        std::string bytes;               // empty: NAME.PKT is a directory
        std::vector<std::string> shown;  // each on the message
        DraftType type;                  // what the set-up starts from
    } cases[] = {
        {"garbled",
         head + "swap 1 2 x\r\n",
         {"Cannot Be Read : Line 3", "Not Whole Numbers"},
         DraftType::Standard},
        {"short",
         "zandrel-pi",
         {"Cannot Be Read : Line 1", "Not A Pick Table File Of This Program"},
         DraftType::Standard},
        {"too long",
         head + std::string(kMaxPickTableFileBytes, '\n'),
         {"Cannot Be Read", "For A Pick Table File"},
         DraftType::Standard},
        {"a directory",
         "",
         {"TEST.PKT", "The Draft Starts From The Draft Order"},
         DraftType::Standard},
        {"a team not in the league",
         head + "swap 1 1 2 9\r\n",
         {"Does Not Fit This League", "Swap 1 Names Team 9; The League Has Teams 1 To 3"},
         DraftType::Snake},
        {"a keeper not on the roster",
         head + "keep 2 5 1\r\n",
         {"Does Not Fit This League", "Player 5 Is Not On The Roster Of Team 2"},
         DraftType::Snake},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetupHarness h;
        const std::string league = h.writeLeague(kThree);
        const std::string kept = pickTableFilePathFor(league);
        if (c.bytes.empty())
            std::filesystem::create_directory(kept);
        else
            writeBytes(kept, c.bytes);
        h.showOrder();
        h.clickControl("Order", "Command2");
        h.chooseFile(league);
        h.pressEnter();  // the message
        h.run();
        for (const std::string& text : c.shown)
            EXPECT_TRUE(h.everShown(text)) << text << "\n" << h.backend.lastWith("Pick Table");
        EXPECT_TRUE(h.state.leagueLoaded);
        EXPECT_EQ(h.state.settings.draftType, c.type);
        EXPECT_TRUE(h.state.settings.swaps.empty());
        EXPECT_TRUE(h.state.settings.keepers.empty());
        EXPECT_TRUE(h.state.settings.pickTable.empty());
        h.continueToMakedrft();
        EXPECT_TRUE(h.visible("Makedrft")) << h.screen();
        EXPECT_EQ(h.app.form("Makedrft").comboBox("Combo2").text(),
                  c.type == DraftType::Snake ? "Snake" : "Standard");
    }
}

}  // namespace

}  // namespace zandrel
