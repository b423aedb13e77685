// The draft set-up window: owners and profiles per team, the draft type and
// display mode, and the hand-over to the Draft window.
#include <gtest/gtest.h>

#include <filesystem>

#include "windows/setup_harness.h"

namespace zandrel {

namespace {

const std::vector<std::string> kFive = {"Harbor Owls", "Mesa Comets", "Delta Rams", "Ridge Foxes",
                                        "Bay Herons"};

// A league loaded on Order, these rows clicked there, and on to Makedrft.
Form& openSetup(SetupHarness& h, const std::vector<int>& swaps = {},
                const std::vector<std::string>& names = kFive) {
    h.loadLeague(h.writeLeague(names));
    h.clickOrderRows(swaps);
    h.continueToMakedrft();
    EXPECT_TRUE(h.visible("Makedrft"));
    return h.app.form("Makedrft");
}

void confirmContinue(SetupHarness& h) {
    h.clickControl("Makedrft", "Command2", 0);
    h.pressEnter();  // Yes
    h.run();
}

const TeamDraftInfo& infoOf(const SetupHarness& h, int team) {
    return h.state.settings.draftInfo.at(static_cast<std::size_t>(team));
}

// How Label1 (29 cells inside its border) must show a path: whole when it
// fits, else its end after "...".
std::string asShown(const std::string& path) {
    return path.size() <= 29 ? path : "..." + path.substr(path.size() - 26);
}

// The profile path as Label1 shows it on screen.
std::string shownProfilePath(SetupHarness& h) {
    ScreenCell at = h.cellOf("Makedrft", "Label1");
    at.row += 1;  // inside its border
    at.col += 1;
    std::string text = h.textAt(at, 29);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(MakedrftWindow, ListsTheTeamsInDraftOrderFromTheLeagueFile) {
    SetupHarness h;
    Form& setup = openSetup(h, {0, 2, 3, 4});  // order 3 2 1 5 4
    EXPECT_EQ(h.shownRows("Makedrft", "Label3"),
              (std::vector<std::string>{"3", "2", "1", "5", "4"}));
    EXPECT_EQ(h.shownRows("Makedrft", "Label4"),
              (std::vector<std::string>{"Delta Rams", "Mesa Comets", "Harbor Owls", "Bay Herons",
                                        "Ridge Foxes"}));
    EXPECT_EQ(h.textAt(h.cellOf("Makedrft", "Label4", 0), 10), "Delta Rams") << h.screen();
    EXPECT_EQ(setup.comboBox("Combo1").listIndex(), -1);
    EXPECT_EQ(setup.comboBox("Combo2").text(), "Standard");
    EXPECT_EQ(setup.comboBox("Combo3").text(), "Stream By");
}

// Continue and confirm, with the draft type and display mode chosen by
// keyboard first (the focus starts on "Load Draft Profile").
struct ContinueCase {
    const char* what;
    int typeDowns;     // Down presses on Combo2
    int displayDowns;  // Down presses on Combo3
    DraftType draftType;
    DisplayMode displayMode;
};

constexpr DraftType kStandard = DraftType::Standard;
constexpr DraftType kSnake = DraftType::Snake;
const ContinueCase kContinues[] = {
    {"nothing touched", 0, 0, kStandard, DisplayMode::StreamBy},
    {"snake", 1, 0, kSnake, DisplayMode::StreamBy},
    {"pause on pick", 0, 1, kStandard, DisplayMode::PauseOnPick},
    {"snake, super fast", 1, 2, kSnake, DisplayMode::SuperFast},
    {"third-round reversal", 2, 0, DraftType::ThirdRoundReversal, DisplayMode::StreamBy},
};

class MakedrftContinue : public ::testing::TestWithParam<ContinueCase> {};

TEST_P(MakedrftContinue, HandsEveryTeamsSettingsAndTheChoicesToTheDraft) {
    SetupHarness h;
    Form& setup = openSetup(h, {0, 1});
    setup.setFocus(setup.comboBox("Combo2"));
    for (int i = 0; i < GetParam().typeDowns; ++i) h.key(Key::Down);
    h.key(Key::Tab);
    for (int i = 0; i < GetParam().displayDowns; ++i) h.key(Key::Down);
    confirmContinue(h);

    EXPECT_TRUE(h.everShown("Do You Wish To Continue - League Rosters Will Be Reset"));
    EXPECT_TRUE(h.everShown("System Message"));
    EXPECT_EQ(h.state.settings.draftType, GetParam().draftType) << GetParam().what;
    EXPECT_EQ(h.state.settings.displayMode, GetParam().displayMode) << GetParam().what;
    const std::vector<int> order = {2, 1, 3, 4, 5};
    for (int p = 1; p <= 5; ++p) {
        const TeamDraftInfo& info = infoOf(h, order[static_cast<std::size_t>(p) - 1]);
        EXPECT_EQ(info.draftPosition, p);
        EXPECT_EQ(info.owner, Owner::Computer);
        EXPECT_EQ(info.profilePath, h.dir.path() + "/DEFAULT.DPR");
    }
    EXPECT_FALSE(h.app.isLoaded("Makedrft"));
    EXPECT_TRUE(h.visible("Draft"));
    EXPECT_FALSE(h.app.form("Draft").modal());
}

INSTANTIATE_TEST_SUITE_P(Cases, MakedrftContinue, ::testing::ValuesIn(kContinues));

TEST(MakedrftWindow, AnsweringNoToTheWarningChangesNothing) {
    SetupHarness h;
    openSetup(h);
    h.clickControl("Makedrft", "Command2", 0);
    h.answerNo();
    h.run();
    EXPECT_TRUE(h.visible("Makedrft"));
    EXPECT_FALSE(h.visible("Draft"));
    for (int t = 1; t <= 5; ++t) EXPECT_EQ(infoOf(h, t).draftPosition, 0);
}

TEST(MakedrftWindow, DraftPositionsFollowTwoSwapsThatShareATeam) {
    SetupHarness h;
    openSetup(h, {0, 1, 1, 2});  // A-B, then B-C
    const std::vector<std::string> numbers = h.shownRows("Makedrft", "Label3");
    ASSERT_EQ(numbers, (std::vector<std::string>{"2", "3", "1", "4", "5"}));
    confirmContinue(h);
    for (std::size_t row = 0; row < numbers.size(); ++row)
        EXPECT_EQ(infoOf(h, std::stoi(numbers[row])).draftPosition, static_cast<int>(row) + 1);
}

TEST(MakedrftWindow, SavingGivesTheSelectedTeamItsOwnerAndProfile) {
    SetupHarness h;
    writeBytes(h.dir.file("AGGRO.DPR"), std::string(480, '\0'));
    Form& setup = openSetup(h, {0, 1});  // row 1 is Harbor Owls, team 1
    h.clickControl("Makedrft", "Label4", 1);
    h.run();
    EXPECT_EQ(setup.label("Label5").shownCaption(), "Changing : Harbor Owls");
    EXPECT_EQ(setup.button("Command2", 2).shownCaption(), "Save Harbor Owls Info");
    EXPECT_EQ(setup.comboBox("Combo1").text(), "Computer OwnerShip");
    EXPECT_TRUE(h.showsRed(h.cellOf("Makedrft", "Label4", 1)));
    EXPECT_EQ(shownProfilePath(h), asShown(h.dir.path() + "/DEFAULT.DPR"));

    setup.setFocus(setup.comboBox("Combo1"));
    h.key(Key::Down);
    h.clickControl("Makedrft", "Command3");
    h.chooseFile(h.dir.file("AGGRO.DPR"));
    h.clickControl("Makedrft", "Command2", 2);
    h.pressEnter();
    h.run();

    EXPECT_TRUE(h.everShown("Harbor Owls Draft Info Saved"));
    EXPECT_EQ(infoOf(h, 1).owner, Owner::Human);
    EXPECT_EQ(infoOf(h, 1).profilePath, h.dir.file("AGGRO.DPR"));
    for (int t = 2; t <= 5; ++t) {
        EXPECT_EQ(infoOf(h, t).owner, Owner::Computer);
        EXPECT_EQ(infoOf(h, t).profilePath, h.dir.path() + "/DEFAULT.DPR");
    }
    // Selecting another team and coming back shows what was stored.
    h.clickControl("Makedrft", "Label4", 0);
    h.clickControl("Makedrft", "Label4", 1);
    h.run();
    EXPECT_EQ(setup.comboBox("Combo1").text(), "Human OwnerShip");
    EXPECT_EQ(shownProfilePath(h), asShown(h.dir.file("AGGRO.DPR")));
    EXPECT_FALSE(h.showsRed(h.cellOf("Makedrft", "Label4", 0)));
}

TEST(MakedrftWindow, AnOwnerChangeNotSavedIsLostOnSelectingAnotherTeam) {
    SetupHarness h;
    Form& setup = openSetup(h);
    h.clickControl("Makedrft", "Label4", 0);
    h.run();
    setup.setFocus(setup.comboBox("Combo1"));
    h.key(Key::Down);
    h.clickControl("Makedrft", "Label4", 1);
    h.run();
    EXPECT_EQ(setup.comboBox("Combo1").text(), "Computer OwnerShip");
    confirmContinue(h);
    EXPECT_EQ(infoOf(h, 1).owner, Owner::Computer);
}

TEST(MakedrftWindow, TheSaveButtonBeforeAnySelectionDoesNothing) {
    SetupHarness h;
    openSetup(h);
    h.clickControl("Makedrft", "Command2", 2);
    h.run();  // a message box here would wait for input and fail the run
    EXPECT_FALSE(h.everShown("Draft Info Saved"));
    for (int t = 1; t <= 5; ++t) EXPECT_EQ(infoOf(h, t).owner, Owner::Computer);
}

TEST(MakedrftWindow, AProfileChosenBeforeASelectionIsDiscardedByTheNextClick) {
    SetupHarness h;
    writeBytes(h.dir.file("AGGRO.DPR"), std::string(480, '\0'));
    openSetup(h);
    h.clickControl("Makedrft", "Command3");
    h.chooseFile(h.dir.file("AGGRO.DPR"));
    h.run();
    EXPECT_EQ(shownProfilePath(h), asShown(h.dir.file("AGGRO.DPR")));

    h.clickControl("Makedrft", "Label4", 2);
    h.clickControl("Makedrft", "Command2", 2);
    h.pressEnter();
    h.run();
    EXPECT_EQ(shownProfilePath(h), asShown(h.dir.path() + "/DEFAULT.DPR"));
    EXPECT_EQ(infoOf(h, 3).profilePath, h.dir.path() + "/DEFAULT.DPR");
}

TEST(MakedrftWindow, ANameNotEndingInDprIsRefusedAndTheDialogOpensAgain) {
    SetupHarness h;
    writeBytes(h.dir.file("AGGRO.TXT"), "x");
    writeBytes(h.dir.file("calm.dpr"), std::string(480, '\0'));
    openSetup(h);
    h.clickControl("Makedrft", "Label4", 0);
    h.clickControl("Makedrft", "Command3");
    h.chooseFile(h.dir.file("AGGRO.TXT"));
    h.pressEnter();
    h.chooseFile(h.dir.file("calm.dpr"));  // small letters are a profile too
    h.clickControl("Makedrft", "Command2", 2);
    h.pressEnter();
    h.run();
    EXPECT_TRUE(h.everShown("Invalid Drafting Profile"));
    EXPECT_EQ(infoOf(h, 1).profilePath, h.dir.file("calm.dpr"));
}

TEST(MakedrftWindow, ALongProfilePathIsKeptWholeAndShownByItsEnd) {
    SetupHarness h;
    const std::string deep = h.dir.file("profiles for the nineteen ninety four season");
    std::filesystem::create_directories(deep);
    const std::string profile = deep + "/AGGRESSIVE.DPR";
    writeBytes(profile, std::string(480, '\0'));
    ASSERT_GT(profile.size(), 30u);
    openSetup(h);
    h.clickControl("Makedrft", "Label4", 0);
    h.clickControl("Makedrft", "Command3");
    h.chooseFile(profile);
    h.clickControl("Makedrft", "Command2", 2);
    h.pressEnter();
    h.clickControl("Makedrft", "Label4", 1);
    h.clickControl("Makedrft", "Label4", 0);
    h.run();

    EXPECT_EQ(infoOf(h, 1).profilePath, profile);
    const std::string shown = shownProfilePath(h);
    EXPECT_EQ(shown.substr(0, 3), "...") << h.screen();
    EXPECT_EQ(shown.size(), 29u);
    EXPECT_EQ(profile.substr(profile.size() - (shown.size() - 3)), shown.substr(3));
}

TEST(MakedrftWindow, AbortKeepsSavedSettingsAndAReturnStartsTheChoicesAfresh) {
    SetupHarness h;
    Form& setup = openSetup(h);
    h.clickControl("Makedrft", "Label4", 3);
    h.run();
    setup.setFocus(setup.comboBox("Combo1"));
    h.key(Key::Down);
    h.clickControl("Makedrft", "Command2", 2);
    h.pressEnter();
    h.run();
    setup.setFocus(setup.comboBox("Combo2"));
    h.key(Key::Down);
    h.clickControl("Makedrft", "Command2", 1);
    h.run();
    EXPECT_FALSE(h.app.isLoaded("Makedrft"));
    EXPECT_TRUE(h.visible("Zandrel"));
    EXPECT_EQ(infoOf(h, 4).owner, Owner::Human);

    h.app.form("Zandrel").hide();
    h.showOrder();
    h.continueToMakedrft();
    Form& again = h.app.form("Makedrft");
    EXPECT_EQ(again.comboBox("Combo2").text(), "Standard");
    EXPECT_EQ(again.comboBox("Combo1").listIndex(), -1);
    h.clickControl("Makedrft", "Label4", 3);
    h.run();
    EXPECT_EQ(again.comboBox("Combo1").text(), "Human OwnerShip");
}

// A team saved as human-owned has the mark after its name, in the mark's
// colour, in both columns; a computer team has none; the mark's cell still
// selects its team; opened again, the window marks the teams it keeps.
TEST(MakedrftWindow, HumanOwnedTeamsAreMarkedAfterTheirNames) {
    std::vector<std::string> sixteen;
    for (int t = 1; t <= 16; ++t) sixteen.push_back("Team " + std::to_string(t));
    SetupHarness h;
    Form& setup = openSetup(h, {}, sixteen);
    auto makeHuman = [&](int row) {
        h.clickControl("Makedrft", "Label4", row);
        h.run();
        setup.comboBox("Combo1").setListIndex(1);
        h.clickControl("Makedrft", "Command2", 2);
        h.pressEnter();  // the saved notice
        h.run();
    };
    makeHuman(1);
    makeHuman(15);
    for (int row : {0, 1, 14, 15}) {
        SCOPED_TRACE(row);
        const bool human = row == 1 || row == 15;
        EXPECT_EQ(setup.label("Label8", row).visible(), human);
        // The mark stands in the last cell of the name's label.
        const ScreenCell name = h.cellOf("Makedrft", "Label4", row);
        const ScreenCell mark{name.row, name.col + 16};
        EXPECT_EQ(h.textAt(mark, 1), human ? "*" : " ") << h.screen();
        if (human) {
            EXPECT_EQ(h.app.screen().at(mark.row, mark.col).fore, Color::LightMagenta);
        }
    }
    // A click on the mark selects its team.
    const ScreenCell name = h.cellOf("Makedrft", "Label4", 15);
    h.backend.pushClick(name.row, name.col + 16);
    h.run();
    EXPECT_EQ(setup.label("Label5").shownCaption(), "Changing : Team 16");
    // The F1 box says what the mark means.
    h.key(Key::F1);
    h.key(Key::Escape);
    h.run();
    EXPECT_TRUE(h.everShown("A Human-Owned Team"));
}

TEST(MakedrftWindow, TeamRowsWorkFromTheKeyboardInBothColumns) {
    std::vector<std::string> sixteen;
    for (int t = 1; t <= 16; ++t) sixteen.push_back("Team " + std::to_string(t));
    SetupHarness h;
    Form& setup = openSetup(h, {}, sixteen);
    setup.setFocus(setup.textBox("Text1"));  // last of the tab order
    h.key(Key::Tab);
    h.run();
    ASSERT_EQ(setup.focused(), &setup.label("Label4", 0));
    h.key(Key::Right);
    h.key(Key::Down);
    h.key(Key::Enter);
    h.run();
    EXPECT_EQ(setup.label("Label5").shownCaption(), "Changing : Team 16");
    h.key(Key::Left);
    h.key(' ');
    h.run();
    EXPECT_EQ(setup.label("Label5").shownCaption(), "Changing : Team 2");
}

}  // namespace

namespace {

// The variance and its seed, chosen in the row above the draft type, go to
// the draft's settings; a seed that is no whole number is told and nothing
// goes on.
TEST(MakedrftVariance, TheChoiceAndTheTypedSeedGoToTheDraft) {
    struct Case {
        const char* what;
        int level;  // item of Combo4
        std::string seed;
        bool accepted;
        float variance;
        std::uint64_t expectedSeed;
    };
    const Case cases[] = {
        {"none, default seed", 0, "1", true, 0.0f, 1},
        {"medium, seed 42", 2, "42", true, 0.5f, 42},
        {"high, the largest seed", 3, "18446744073709551615", true, 1.0f, UINT64_MAX},
        {"a seed with a letter", 1, "4x", false, 0.0f, 1},
        {"a seed past 2^64", 1, "18446744073709551616", false, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetupHarness h;
        Form& setup = openSetup(h);
        EXPECT_EQ(setup.textBox("Text1").text(), "1");
        ASSERT_EQ(setup.comboBox("Combo4").listCount(), 4);
        setup.comboBox("Combo4").setListIndex(c.level);
        setup.textBox("Text1").setText(c.seed);
        h.clickControl("Makedrft", "Command2", 0);
        h.pressEnter();  // Yes, or the notice
        h.run();
        EXPECT_EQ(h.visible("Draft"), c.accepted) << h.screen();
        EXPECT_EQ(h.everShown("The Seed Must Be A Whole Number"), !c.accepted);
        EXPECT_EQ(h.state.settings.variance, c.variance);
        EXPECT_EQ(h.state.settings.seed, c.expectedSeed);
    }
}

// The row above the draft type: a blank after "Variance:" and "Seed:", the
// seed a one-line box with no arrow, typed into; Enter makes no second line.
TEST(MakedrftVariance, TheSeedIsTypedIntoAOneLineBox) {
    SetupHarness h;
    Form& setup = openSetup(h);
    h.run();
    // The window's border is on row 0 and column 0.
    EXPECT_EQ(h.textAt({19, 1}, 11), " Variance: ") << h.screen();
    EXPECT_EQ(h.textAt({19, 23}, 22), "Seed: 1" + std::string(15, ' ')) << h.screen();
    setup.setFocus(setup.textBox("Text1"));
    h.key(Key::End);
    h.key(Key::Backspace);
    for (char c : std::string("42")) h.key(c);
    h.key(Key::Enter);
    h.key('7');
    h.run();
    EXPECT_EQ(setup.textBox("Text1").text(), "427");
    EXPECT_EQ(setup.textBox("Text1").lines().size(), 1u);
}

}  // namespace

}  // namespace zandrel
