// The draft order window: loading a template league, its refusals, and the
// swaps that set the draft order.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/picks/lottery_order.h"
#include "windows/setup_harness.h"

namespace zandrel {

namespace {

const std::vector<std::string> kFive = {"Harbor Owls", "Mesa Comets", "Delta Rams", "Ridge Foxes",
                                        "Bay Herons"};

std::vector<std::string> namesInOrder(const SetupHarness& h) {
    std::vector<std::string> names;
    for (std::size_t p = 1; p < h.state.draftOrder.size(); ++p)
        names.push_back(h.state.teamName[static_cast<std::size_t>(h.state.draftOrder[p])]);
    return names;
}

std::vector<std::string> numbersInOrder(const SetupHarness& h) {
    std::vector<std::string> numbers;
    for (std::size_t p = 1; p < h.state.draftOrder.size(); ++p)
        numbers.push_back(std::to_string(h.state.draftOrder[p]));
    return numbers;
}

TEST(OrderWindow, LoadingALeagueListsItsTeamsWithDefaultSettingsAndKeepsBothFilesOpen) {
    SetupHarness h;
    const std::string league = h.writeLeague(kFive);
    h.loadLeague(league);

    EXPECT_TRUE(h.state.leagueLoaded);
    EXPECT_TRUE(h.state.league.isOpen());
    EXPECT_TRUE(h.state.players.isOpen());
    EXPECT_EQ(h.state.leaguePath, league);
    EXPECT_EQ(h.state.leagueBaseName, h.dir.file("TEST"));
    EXPECT_EQ(h.draftOrder(), (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_EQ(h.state.settings.draftInfo.size(), 6u);
    for (int t = 1; t <= 5; ++t) {
        const TeamDraftInfo& info = h.state.settings.draftInfo[static_cast<std::size_t>(t)];
        EXPECT_EQ(info.profilePath, h.dir.path() + "/DEFAULT.DPR");
        EXPECT_EQ(info.owner, Owner::Computer);
        EXPECT_EQ(info.draftPosition, 0);
    }
    EXPECT_EQ(h.shownRows("Order", "Label1"), kFive);
    EXPECT_EQ(h.shownRows("Order", "Label2"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // Number and name stand on one row, as the user reads them.
    const ScreenCell number = h.cellOf("Order", "Label2", 2);
    const ScreenCell name = h.cellOf("Order", "Label1", 2);
    EXPECT_EQ(number.row, name.row);
    EXPECT_EQ(h.textAt(number, 1), "3") << h.screen();
    EXPECT_EQ(h.textAt(name, 10), "Delta Rams") << h.screen();
    EXPECT_TRUE(h.app.form("Order").label("Label3").visible());
    EXPECT_TRUE(h.everShown("Loading Template League"));
}

TEST(OrderWindow, RowsAreHiddenUntilALeagueIsLoaded) {
    SetupHarness h;
    h.showOrder();
    h.app.flush();
    EXPECT_TRUE(h.shownRows("Order", "Label1").empty());
    EXPECT_TRUE(h.shownRows("Order", "Label2").empty());
    EXPECT_FALSE(h.app.form("Order").label("Label3").visible());
}

// Each refusal is told in a message box; afterwards no league is loaded, no
// file stays open and no row of the earlier league is left on screen.
struct Refusal {
    const char* what;
    // Writes the bad choice into the directory and returns what to type.
    std::string (*prepare)(SetupHarness&);
    const char* message;  // a piece of the message that must have been shown
    // A wrong name brings the dialog back (and is cancelled here); the
    // other refusals end the load.
    bool dialogReopens = false;
};

const Refusal kRefusals[] = {
    {"a name not ending in .LGE",
     [](SetupHarness& h) {
         writeBytes(h.dir.file("TEAMS.TXT"), "T00:");
         return h.dir.file("TEAMS.TXT");
     },
     "Invalid League File", true},
    {"a league file without any team",
     [](SetupHarness& h) {
         writeBytes(h.dir.file("EMPTY.LGE"), std::string(600, 'x'));
         writeBytes(h.dir.file("EMPTY.PYR"), "");
         return h.dir.file("EMPTY.LGE");
     },
     "Invalid League File"},
    {"a league of more teams than the rows can show",
     [](SetupHarness& h) {
         std::vector<std::string> names;
         for (int t = 1; t <= 29; ++t) names.push_back("Team " + std::to_string(t));
         return h.writeLeague(names, "big");
     },
     "29 teams"},
    {"a league whose player file is missing",
     [](SetupHarness& h) {
         const std::string path = h.writeLeague({"Lone Team"}, "nopyr", "LONE");
         std::filesystem::remove(h.dir.file("nopyr/LONE.PYR"));
         return path;
     },
     "LONE.PYR"},
};

class OrderRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(OrderRefusal, IsToldAndLeavesNoLeagueLoaded) {
    SetupHarness h;
    h.loadLeague(h.writeLeague(kFive));
    ASSERT_TRUE(h.state.leagueLoaded);

    const std::string typed = GetParam().prepare(h);
    h.clickControl("Order", "Command2");
    h.chooseFile(typed);
    h.pressEnter();  // the message
    // A wrong extension brings the dialog back; the others end the load.
    if (GetParam().dialogReopens) h.cancelDialog();
    h.run();

    EXPECT_TRUE(h.everShown(GetParam().message)) << GetParam().what;
    EXPECT_FALSE(h.state.leagueLoaded);
    EXPECT_FALSE(h.state.league.isOpen());
    EXPECT_FALSE(h.state.players.isOpen());
    EXPECT_EQ(h.state.teamCount(), 0);
    // Cancelling leaves the rows as they were; a refused file takes them away.
    if (!GetParam().dialogReopens) {
        EXPECT_TRUE(h.shownRows("Order", "Label1").empty()) << h.screen();
        EXPECT_EQ(h.screen().find("Harbor Owls"), std::string::npos) << h.screen();
        EXPECT_FALSE(h.app.form("Order").label("Label3").visible());
    }
    EXPECT_TRUE(h.visible("Order"));
}

INSTANTIATE_TEST_SUITE_P(Cases, OrderRefusal, ::testing::ValuesIn(kRefusals));

TEST(OrderWindow, AWrongExtensionReopensTheDialogUntilALeagueIsChosen) {
    SetupHarness h;
    const std::string league = h.writeLeague(kFive);
    writeBytes(h.dir.file("NOTES.TXT"), "x");
    h.showOrder();
    h.clickControl("Order", "Command2");
    h.chooseFile(h.dir.file("NOTES.TXT"));
    h.pressEnter();
    h.chooseFile(league);
    h.run();
    EXPECT_TRUE(h.everShown("Invalid League File"));
    EXPECT_TRUE(h.state.leagueLoaded);
    EXPECT_EQ(h.shownRows("Order", "Label1"), kFive);
}

TEST(OrderWindow, AnExtensionInSmallLettersIsALeagueToo) {
    SetupHarness h;
    const std::string league = h.writeLeague(kFive, "", "lower");
    std::filesystem::rename(league, h.dir.file("lower.lge"));
    std::filesystem::rename(h.dir.file("lower.PYR"), h.dir.file("lower.pyr"));
    h.loadLeague(h.dir.file("lower.lge"));
    EXPECT_TRUE(h.state.leagueLoaded);
    EXPECT_TRUE(h.state.players.isOpen());
    EXPECT_EQ(h.state.players.path(), h.dir.file("lower.pyr"));
}

TEST(OrderWindow, ADotInTheDirectoryNameStillFindsThePlayerFileBesideTheLeague) {
    SetupHarness h;
    const std::string league = h.writeLeague(kFive, "season.1994");
    // A decoy where a cut at the first dot would look.
    writeBytes(h.dir.file("season.PYR"), std::string(51, 'x'));
    h.loadLeague(league);
    ASSERT_TRUE(h.state.leagueLoaded) << h.screen();
    EXPECT_EQ(h.state.players.path(), h.dir.file("season.1994/TEST.PYR"));
    EXPECT_EQ(h.state.leagueBaseName, h.dir.file("season.1994/TEST"));
}

// Rows clicked in turn, and the order and red mark they leave.
struct SwapCase {
    const char* what;
    std::vector<int> clicks;
    std::vector<int> order;  // DraftOrder(1..5) afterwards
    int marked;              // row left red, -1 for none
};

const SwapCase kSwaps[] = {
    {"one click marks the row", {1}, {1, 2, 3, 4, 5}, 1},
    {"two clicks swap", {0, 3}, {4, 2, 3, 1, 5}, -1},
    {"A with B, then B with C", {0, 1, 1, 2}, {2, 3, 1, 4, 5}, -1},
    {"A with B, then A with C", {0, 1, 1, 4}, {2, 5, 3, 4, 1}, -1},
    {"the pending row clicked again", {2, 2}, {1, 2, 3, 4, 5}, -1},
    {"a swap, then a new mark", {4, 0, 3}, {5, 2, 3, 4, 1}, 3},
};

class OrderSwap : public ::testing::TestWithParam<SwapCase> {};

TEST_P(OrderSwap, RowsAlwaysShowTheOrderDraftOrderHolds) {
    SetupHarness h;
    h.loadLeague(h.writeLeague(kFive));
    h.clickOrderRows(GetParam().clicks);

    EXPECT_EQ(h.draftOrder(), GetParam().order) << GetParam().what;
    EXPECT_EQ(h.shownRows("Order", "Label1"), namesInOrder(h)) << GetParam().what;
    EXPECT_EQ(h.shownRows("Order", "Label2"), numbersInOrder(h)) << GetParam().what;
    EXPECT_EQ(h.state.firstSwapRow, GetParam().marked);
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(h.showsRed(h.cellOf("Order", "Label1", row)), row == GetParam().marked)
            << GetParam().what << ", row " << row << "\n"
            << h.screen();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OrderSwap, ::testing::ValuesIn(kSwaps));

TEST(OrderWindow, ADoubleClickOnARowLeavesTheOrderAsItWas) {
    SetupHarness h;
    h.loadLeague(h.writeLeague(kFive));
    h.doubleClickControl("Order", "Label1", 1);
    h.run();
    EXPECT_EQ(h.draftOrder(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(h.state.firstSwapRow, -1);
    EXPECT_FALSE(h.showsRed(h.cellOf("Order", "Label1", 1)));
}

TEST(OrderWindow, ASecondLeagueWithFewerTeamsLeavesNoStaleRowsNorAPendingMark) {
    SetupHarness h;
    h.loadLeague(h.writeLeague(kFive));
    h.clickOrderRows({4});  // pending on a row the next league does not have
    ASSERT_EQ(h.state.firstSwapRow, 4);

    h.loadLeague(h.writeLeague({"North Elks", "South Bulls"}, "two", "TWO"));
    EXPECT_EQ(h.shownRows("Order", "Label1"),
              (std::vector<std::string>{"North Elks", "South Bulls"}));
    EXPECT_EQ(h.shownRows("Order", "Label2"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(h.state.firstSwapRow, -1);
    EXPECT_EQ(h.state.settings.draftInfo.size(), 3u);
    for (const std::string& old : kFive)
        EXPECT_EQ(h.screen().find(old), std::string::npos) << h.screen();

    // The first click on the new league starts a swap rather than finishing one.
    h.clickOrderRows({0, 1});
    EXPECT_EQ(h.draftOrder(), (std::vector<int>{2, 1}));
}

TEST(OrderWindow, CancellingTheDialogAfterALoadLeavesNoLeagueToContinueWith) {
    SetupHarness h;
    h.loadLeague(h.writeLeague(kFive));
    h.clickControl("Order", "Command2");
    h.cancelDialog();
    h.clickControl("Order", "Command1", 0);
    h.pressEnter();
    h.run();

    EXPECT_FALSE(h.state.leagueLoaded);
    EXPECT_FALSE(h.state.league.isOpen());
    EXPECT_FALSE(h.state.players.isOpen());
    EXPECT_TRUE(h.everShown("You Must Load A League Before Continuing"));
    EXPECT_TRUE(h.visible("Order"));
    EXPECT_FALSE(h.app.isLoaded("Makedrft"));
}

TEST(OrderWindow, ALeagueFileCutShortSinceItsScanIsToldOnContinueAndTheWindowStays) {
    SetupHarness h;
    const std::string league = h.writeLeague(kFive);
    h.loadLeague(league);
    std::filesystem::resize_file(league, 400);  // the later teams are gone
    h.clickControl("Order", "Command1", 0);
    h.pressEnter();
    h.run();
    EXPECT_TRUE(h.everShown("TEST.LGE")) << h.screen();
    EXPECT_TRUE(h.visible("Order"));
    EXPECT_FALSE(h.app.isLoaded("Makedrft"));
}

TEST(OrderWindow, ContinueWithoutALeagueIsRefusedAndTheWindowStays) {
    SetupHarness h;
    h.showOrder();
    h.clickControl("Order", "Command1", 0);
    h.pressEnter();
    h.run();
    EXPECT_TRUE(h.everShown("You Must Load A League Before Continuing"));
    EXPECT_TRUE(h.visible("Order"));
    EXPECT_FALSE(h.app.isLoaded("Makedrft"));
}

TEST(OrderWindow, AbortReturnsToTheMainWindowAndAReopenedWindowContinuesWithTheEarlierOrder) {
    SetupHarness h;
    h.loadLeague(h.writeLeague(kFive));
    h.clickOrderRows({0, 2, 4});  // a swap, and a mark pending as the window goes
    h.clickControl("Order", "Command1", 1);
    h.run();
    EXPECT_FALSE(h.app.isLoaded("Order"));
    EXPECT_TRUE(h.visible("Zandrel"));
    EXPECT_TRUE(h.state.league.isOpen());

    h.app.form("Zandrel").hide();
    h.showOrder();
    h.app.flush();
    // The league still loaded shows, in the order set, the pending mark gone.
    EXPECT_EQ(h.shownRows("Order", "Label1"),
              (std::vector<std::string>{"Delta Rams", "Mesa Comets", "Harbor Owls", "Ridge Foxes",
                                        "Bay Herons"}));
    EXPECT_EQ(h.shownRows("Order", "Label2"), (std::vector<std::string>{"3", "2", "1", "4", "5"}));
    EXPECT_EQ(h.app.form("Order").label("Label1", 4).foreColor(), Color::Black);
    EXPECT_TRUE(h.app.form("Order").label("Label3").visible());
    EXPECT_EQ(h.state.firstSwapRow, -1);
    h.continueToMakedrft();
    EXPECT_FALSE(h.app.isLoaded("Order"));
    ASSERT_TRUE(h.visible("Makedrft"));
    EXPECT_EQ(h.shownRows("Makedrft", "Label3"),
              (std::vector<std::string>{"3", "2", "1", "4", "5"}));
}

TEST(OrderWindow, TeamRowsWorkFromTheKeyboard) {
    SetupHarness h;
    h.loadLeague(h.writeLeague(kFive));
    Form& order = h.app.form("Order");
    order.setFocus(order.button("Command1", 0));
    // Tab passes the four buttons, then reaches the first team row.
    for (int i = 0; i < 4; ++i) h.key(Key::Tab);
    h.run();
    ASSERT_EQ(order.focused(), &order.label("Label1", 0));
    h.key(Key::Enter);  // marks row 0
    h.key(Key::Down);
    h.key(Key::Down);
    h.key(' ');  // swaps with row 2
    h.run();
    EXPECT_EQ(h.draftOrder(), (std::vector<int>{3, 2, 1, 4, 5})) << h.screen();
    EXPECT_EQ(h.shownRows("Order", "Label1"), namesInOrder(h));
}

// "&Random Order" draws the order by lot: the rows show it, DraftOrder holds
// it, the seed that names it stands beside the button and stays when the
// window is opened again; a new league forgets it.
TEST(OrderWindow, RandomOrderDrawsTheOrderByLotAndShowsItsSeed) {
    SetupHarness h;
    const std::string league = h.writeLeague(kFive);
    h.loadLeague(league);
    Form& order = h.app.form("Order");
    EXPECT_TRUE(order.button("Command3").visible());
    EXPECT_FALSE(order.label("Label4").visible());
    h.clickOrderRows({1});  // a pending swap, dropped by the draw
    h.key('r', true);
    h.run();
    ASSERT_TRUE(h.state.lotterySeed.has_value());
    const std::uint64_t seed = *h.state.lotterySeed;
    const std::vector<int> drawn = lotteryOrder(5, seed);
    EXPECT_EQ(h.draftOrder(), std::vector<int>(drawn.begin() + 1, drawn.end()));
    EXPECT_EQ(h.shownRows("Order", "Label1"), namesInOrder(h));
    EXPECT_EQ(h.shownRows("Order", "Label2"), numbersInOrder(h));
    EXPECT_EQ(h.state.firstSwapRow, -1);
    EXPECT_FALSE(h.showsRed(h.cellOf("Order", "Label1", 1)));
    const std::string shown = "Lottery Seed: " + std::to_string(seed);
    EXPECT_EQ(h.textAt(h.cellOf("Order", "Label4"), static_cast<int>(shown.size())), shown)
        << h.screen();

    // Swaps still work on the drawn order, and Continue takes it.
    h.clickOrderRows({0, 4});
    std::vector<int> swapped(drawn.begin() + 1, drawn.end());
    std::swap(swapped[0], swapped[4]);
    EXPECT_EQ(h.draftOrder(), swapped);

    // A new league of its own forgets the draw.
    h.clickControl("Order", "Command2");
    h.chooseFile(league);
    h.run();
    EXPECT_FALSE(h.state.lotterySeed.has_value());
    EXPECT_FALSE(order.label("Label4").visible());
    EXPECT_EQ(h.draftOrder(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(OrderWindow, ANameWithAnAmpersandIsShownAsItIs) {
    SetupHarness h;
    h.loadLeague(h.writeLeague({"Texas A&M", "Mesa Comets"}));
    EXPECT_EQ(h.shownRows("Order", "Label1"),
              (std::vector<std::string>{"Texas A&M", "Mesa Comets"}));
    EXPECT_EQ(h.textAt(h.cellOf("Order", "Label1", 0), 9), "Texas A&M") << h.screen();
}

}  // namespace

}  // namespace zandrel
