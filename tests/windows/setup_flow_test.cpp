// From the main menu through Order and Makedrft to the Draft window, by
// keyboard alone, as a user without a mouse goes.
#include <gtest/gtest.h>

#include "windows/all_layouts.h"
#include "windows/setup_harness.h"

namespace zandrel {

namespace {

TEST(SetupFlow, MainMenuToOrderToMakedrftToDraftByKeyboard) {
    SetupHarness h;
    const std::string league =
        h.writeLeague({"Harbor Owls", "Mesa Comets", "Delta Rams", "Ridge Foxes"});
    // The main window's own behaviour lives elsewhere; here its menu command
    // does what it does in the program: hide the main window, show Order.
    Form& main = h.app.form("Zandrel");
    main.menuCommand("StartDraft").onClick = [&main] {
        main.hide();
        main.app().form("Order").show();
    };
    main.show();

    h.key(Key::F10);
    h.key('s');  // Start Draft
    h.key('l');  // Load Template League
    h.chooseFile(league);
    h.key(Key::Tab);  // from the Load button to Random Order, the last in the tab order
    h.key(Key::Tab);  // to the first row
    h.key(Key::Enter);
    h.key(Key::Down);
    h.key(Key::Down);
    h.key(Key::Enter);  // rows 0 and 2 swapped
    h.key('c', true);   // Continue >> (a bare letter moves in the rows)
    h.run();
    ASSERT_TRUE(h.visible("Makedrft")) << h.screen();
    EXPECT_FALSE(h.visible("Zandrel"));
    EXPECT_EQ(h.shownRows("Makedrft", "Label3"), (std::vector<std::string>{"3", "2", "1", "4"}));

    for (int i = 0; i < 9; ++i) h.key(Key::Tab);      // the tab order, then the first row
    h.key(Key::Enter);                                // Delta Rams
    for (int i = 0; i < 6; ++i) h.key(Key::BackTab);  // back to the owner box
    h.key(Key::Down);                                 // Human OwnerShip
    // A drop-down list takes bare letters as a choice of its own items.
    h.key('s', true);  // Save Delta Rams Info
    h.pressEnter();
    h.key('c', true);
    h.pressEnter();  // Yes
    h.run();

    EXPECT_TRUE(h.everShown("Delta Rams Draft Info Saved")) << h.screen();
    EXPECT_TRUE(h.visible("Draft")) << h.screen();
    EXPECT_FALSE(h.app.isLoaded("Makedrft"));
    EXPECT_NE(h.screen().find(std::string(draftLayout().caption)), std::string::npos) << h.screen();
    EXPECT_EQ(h.state.settings.draftInfo[3].owner, Owner::Human);
    EXPECT_EQ(h.state.settings.draftInfo[3].draftPosition, 1);
    EXPECT_EQ(h.state.settings.draftInfo[1].owner, Owner::Computer);
    EXPECT_EQ(h.state.settings.draftInfo[1].draftPosition, 3);
}

// Exit on the Draft window, and Start Draft again: the order window shows
// the league still loaded, in the order set, and Continue goes on with it.
TEST(SetupFlow, TheOrderWindowOpenedAgainShowsTheLeagueStillLoaded) {
    SetupHarness h;
    const std::vector<std::string> teams = {"Harbor Owls", "Mesa Comets", "Delta Rams"};
    h.loadLeague(h.writeLeague(teams));
    h.clickOrderRows({0, 2});
    h.continueToMakedrft();
    h.key('c', true);
    h.pressEnter();  // Yes
    h.run();
    ASSERT_TRUE(h.visible("Draft")) << h.screen();
    // What the Draft window's Exit does (its behaviour is tested with it).
    h.app.form("Draft").unload();
    EXPECT_TRUE(h.state.leagueLoaded);
    h.showOrder();
    h.app.flush();
    EXPECT_EQ(h.shownRows("Order", "Label1"),
              (std::vector<std::string>{"Delta Rams", "Mesa Comets", "Harbor Owls"}));
    EXPECT_EQ(h.shownRows("Order", "Label2"), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_NE(h.screen().find("Delta Rams"), std::string::npos) << h.screen();
    h.continueToMakedrft();
    ASSERT_TRUE(h.visible("Makedrft")) << h.screen();
    EXPECT_EQ(h.shownRows("Makedrft", "Label3"), (std::vector<std::string>{"3", "2", "1"}));
}

}  // namespace

}  // namespace zandrel
