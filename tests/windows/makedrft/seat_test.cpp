// The seats of a draft this program hosts: the user who plays a
// human-owned team from his own terminal, named on the set-up window or
// given on the command line.
#include <gtest/gtest.h>

#include "windows/setup_harness.h"

namespace zandrel {

namespace {

const std::vector<std::string> kFour = {"Harbor Owls", "Mesa Comets", "Delta Rams", "Ridge Foxes"};

// A user no machine of ours has (names of at most 32 characters are
// looked up; this one is well formed, and only unknown).
constexpr const char* kNobodyKnown = "zq-no-such-user";

std::string seatOf(const SetupHarness& h, int team) {
    return h.state.seatUser.at(static_cast<std::size_t>(team));
}

Owner ownerOf(const SetupHarness& h, int team) {
    return h.state.settings.draftInfo.at(static_cast<std::size_t>(team)).owner;
}

struct SaveCase {
    const char* what;
    bool human;        // "Human OwnerShip" chosen
    const char* seat;  // typed into the seat box
    const char* message;
    Owner owner;         // team 1's, after the save
    const char* stored;  // team 1's seat, after the save
};

const SaveCase kSaves[] = {
    {"a user by name", true, "nobody", "Harbor Owls Draft Info Saved", Owner::Human, "nobody"},
    {"a user by uid", true, "4242", "Harbor Owls Draft Info Saved", Owner::Human, "4242"},
    {"blanks around the name", true, "  root ", "Harbor Owls Draft Info Saved", Owner::Human,
     "root"},
    {"a human team played here", true, "", "Harbor Owls Draft Info Saved", Owner::Human, ""},
    {"a seat for the computer's team", false, "nobody", "Only A Human-Owned Team Has A Seat",
     Owner::Computer, ""},
    {"no such user", true, kNobodyKnown, "There Is No User zq-no-such-user On This Machine",
     Owner::Computer, ""},
};

class SeatEntry : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SeatEntry, TheSaveButtonKeepsTheSeatOfAHumanOwnedTeamOrRefusesItWithNothingChanged) {
    const SaveCase& c = GetParam();
    SetupHarness h;
    h.loadLeague(h.writeLeague(kFour));
    h.continueToMakedrft();
    Form& setup = h.app.form("Makedrft");
    h.clickControl("Makedrft", "Label4", 0);  // Harbor Owls, team 1
    h.run();
    if (c.human) {
        setup.setFocus(setup.comboBox("Combo1"));
        h.key(Key::Down);
    }
    h.clickControl("Makedrft", "Text2");
    for (char ch : std::string(c.seat)) h.key(ch);
    h.key(Key::Enter);  // one line: no second one
    h.clickControl("Makedrft", "Command2", 2);
    h.pressEnter();
    h.run();
    EXPECT_TRUE(h.everShown(c.message)) << c.what << "\n" << h.screen();
    EXPECT_EQ(ownerOf(h, 1), c.owner) << c.what;
    EXPECT_EQ(seatOf(h, 1), c.stored) << c.what;
    for (int t = 2; t <= 4; ++t) EXPECT_EQ(seatOf(h, t), "") << c.what;

    // Another team shows its own (empty) seat; coming back shows the one kept.
    h.clickControl("Makedrft", "Label4", 1);
    h.run();
    EXPECT_EQ(setup.textBox("Text2").text(), "") << c.what;
    h.clickControl("Makedrft", "Label4", 0);
    h.run();
    EXPECT_EQ(setup.textBox("Text2").text(), c.stored) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, SeatEntry, ::testing::ValuesIn(kSaves));

TEST(SeatEntryScreen, StandsUnderTheOwnerInTheOwnersFrame) {
    SetupHarness h;
    h.loadLeague(h.writeLeague(kFour));
    h.continueToMakedrft();
    h.state.seatUser[1] = "nobody";
    h.clickControl("Makedrft", "Label4", 0);
    h.run();
    const ScreenCell owner = h.cellOf("Makedrft", "Combo1");
    EXPECT_EQ(h.textAt({owner.row + 1, owner.col}, 13), "Seat : nobody") << h.screen();
    // Alt+E takes the keys to the seat's box, outside the tab order.
    Form& setup = h.app.form("Makedrft");
    h.key('e', true);
    h.key(Key::Backspace);
    h.key('x');
    h.run();
    EXPECT_EQ(setup.focused(), &setup.textBox("Text2"));
    EXPECT_EQ(h.textAt(owner, 18), "Computer OwnerShip") << h.screen();
}

TEST(SeatsGiven, MakeTheirTeamsHumanOwnedAtTheLoadAndThoseThatFitNothingAreTold) {
    SetupHarness h;
    h.state.seatsGiven = {{2, "nobody"}, {9, "root"}, {3, kNobodyKnown}, {4, "0"}};
    const std::string league = h.writeLeague(kFour);
    h.showOrder();
    h.clickControl("Order", "Command2");
    h.chooseFile(league);
    h.pressEnter();
    h.pressEnter();
    h.run();
    EXPECT_TRUE(h.everShown("There Is No Team 9 In This League")) << h.screen();
    EXPECT_TRUE(h.everShown("For --seat 9=root")) << h.screen();
    EXPECT_TRUE(h.everShown("There Is No User zq-no-such-user On This Machine")) << h.screen();
    EXPECT_TRUE(h.everShown("For --seat 3=zq-no-such-user")) << h.screen();
    EXPECT_EQ(ownerOf(h, 1), Owner::Computer);
    EXPECT_EQ(ownerOf(h, 2), Owner::Human);
    EXPECT_EQ(ownerOf(h, 3), Owner::Computer);
    EXPECT_EQ(ownerOf(h, 4), Owner::Human);
    EXPECT_EQ(seatOf(h, 2), "nobody");
    EXPECT_EQ(seatOf(h, 3), "");
    EXPECT_EQ(seatOf(h, 4), "0");

    // Another league loaded starts from no seats but the command line's.
    h.state.seatsGiven = {{1, "root"}};
    h.clickControl("Order", "Command2");
    h.chooseFile(h.writeLeague(kFour, "", "OTHER"));
    h.run();
    EXPECT_EQ(seatOf(h, 1), "root");
    EXPECT_EQ(seatOf(h, 2), "");
    EXPECT_EQ(ownerOf(h, 2), Owner::Computer);
}

}  // namespace

}  // namespace zandrel
