// Whole drafts with a human-owned team served by the real Player Evaluation
// screen, its user scripted: following the profile drafts what the computer
// would; picking by hand drafts the players named and books their needs.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/run/draft_run.h"
#include "files/binary_file.h"
#include "support/generated_league.h"
#include "support/league_builder.h"
#include "support/ui/recording_backend.h"
#include "ui/dialogs/standard_dialogs.h"
#include "ui/forms/app.h"
#include "windows/app_state.h"
#include "windows/eval/eval_window.h"
#include "windows/eval/eval_windows.h"

namespace zandrel {

namespace {

// Copies the picks in the order they are made. Filtered down to one team, that order is the round
// order, which lets a test treat index 0 as round 1.
class PickLog : public DraftObserver {
  public:
    std::vector<DraftPick> picks;
    void pickMade(const DraftPick& pick) override { picks.push_back(pick); }
};

// Member order matters: app holds on to user and clock, and eval is made from app and state, so
// each is declared after what it uses and destroyed before it. dir comes first and so outlives the
// files opened in it.
struct ScreenDraft {
    TempDir dir;
    generated::League gen;
    LeagueFile league;
    PlayerFile players;
    DraftSettings settings;
    PickLog log;
    NullProgress progress;
    ManualClock clock;
    RecordingBackend user;
    App app{user, clock};
    AppState state;
    std::unique_ptr<PickSource> eval;
    int showings = 0;

    explicit ScreenDraft(int teams) {
        useStandardDialogs(app);
        gen = generated::writeLeague(dir.path(), teams, 5, 3);
        NullProgress none;
        league.open(gen.leaguePath, none, 0);
        players.open(gen.playerPath);
        // Teams are numbered from 1, so the vector has one entry more than there are teams and
        // entry 0 stays at its defaults.
        settings.draftInfo.assign(static_cast<std::size_t>(teams) + 1, TeamDraftInfo{});
        for (int t = 1; t <= teams; ++t) {
            auto& info = settings.draftInfo[static_cast<std::size_t>(t)];
            // Three profiles are shared out in turn: team 1 gets index 0, team 3 index 2, team 4
            // index 0 again.
            info.profilePath = gen.profilePaths[static_cast<std::size_t>(t - 1) % 3];
            info.draftPosition = t;
        }
        settings.draftType = DraftType::Snake;
        settings.displayMode = DisplayMode::SuperFast;
        settings.workingDirectory = dir.path();
        eval = registerEvalWindows(app)(app, state);
    }
    // Owners are set in settings before this call. The run gets eval as a plain pointer, so it
    // must not outlive this struct.
    std::unique_ptr<DraftRun> start() {
        return std::make_unique<DraftRun>(league, players, settings, log, progress, eval.get());
    }
    Form& form() { return app.form("Eval"); }
    // Reads the number after the caption's first colon: "Round : 12" gives 12, as stoi skips the
    // blank. Without a number there stoi throws, and an earlier colon, say in a team name, would
    // mislead it.
    int round() {
        const std::string& caption = form().caption();
        return std::stoi(caption.substr(caption.find(':') + 1));
    }
};

TEST(EvalDraft, FollowingTheProfileDraftsWhatTheComputerWould) {
    ScreenDraft computer(3), human(3);
    // The two drafts differ in this one setting, so any difference in their files comes from team
    // 2's turns passing through the screen.
    human.settings.draftInfo[2].owner = Owner::Human;
    human.user.whenIdle = [&] {
        Form* active = human.app.activeForm();
        if (!active || active->name() != "Eval") {
            ADD_FAILURE() << "waiting on " << (active ? active->name() : "nothing");
            return false;
        }
        // Counts waits, not turns. The 45 expected below, one for each of team 2's rounds, holds
        // only if Alt+F ends a turn without the screen waiting again.
        ++human.showings;
        human.user.pushKey('f', true);
        return true;
    };
    ASSERT_EQ(computer.start()->run(), DraftOutcome::Completed);
    ASSERT_EQ(human.start()->run(), DraftOutcome::Completed);
    EXPECT_EQ(human.showings, 45);
    EXPECT_EQ(readWholeFile(human.gen.leaguePath), readWholeFile(computer.gen.leaguePath));
    EXPECT_EQ(readWholeFile(human.dir.file("PICKS.TXT")),
              readWholeFile(computer.dir.file("PICKS.TXT")));
}

TEST(EvalDraft, PlayersPickedByHandAreDraftedAndTheirNeedsBooked) {
    ScreenDraft d(2);
    d.settings.draftInfo[1].owner = Owner::Human;
    std::map<int, std::string> chosenLine;  // by round
    std::map<int, bool> kickerButtonShown;
    // Each call looks at the screen, pushes one step and returns; the next call sees what that
    // step did. A pick by hand therefore takes several calls: position, line, select, then the
    // confirmation.
    d.user.whenIdle = [&] {
        Form* active = d.app.activeForm();
        // Tested before the Eval check because the confirmation is then the active form, and the
        // name test below would give up on it.
        if (active && active->name() == "MsgBox") {
            d.user.pushKey('y');
            return true;
        }
        if (!active || active->name() != "Eval") return false;
        Form& eval = d.form();
        ListBox& list = eval.listBox("List1");
        const int round = d.round();
        auto select = [&] {
            // The text is kept before the key goes out, while the list still shows the chosen
            // line.
            chosenLine[round] = list.list(list.listIndex());
            d.user.pushKey('s', true);
        };
        auto pickLine = [&](int line) {
            const Rect& at = list.screenRect();
            d.user.pushClick(at.top + line - list.topIndex(), at.left + 1);
        };
        const std::string position = eval.label("Label1", 0).shownCaption();
        // The caption is padded to two characters, so the blank in "K " counts. A line is clicked
        // only while none is highlighted; a list that opened with a highlight would have that line
        // selected instead.
        if (round == 1) {
            if (position != "K ")
                d.user.click(eval.button("Command2", 8));
            else if (list.listIndex() < 0)
                pickLine(list.listCount() - 1);
            else
                select();
        } else if (round == 2) {
            // Written on every wait of round 2, so the last one stands.
            kickerButtonShown[round] = eval.button("Command2", 8).visible();
            if (position != "P ")
                d.user.click(eval.button("Command2", 7));
            else if (eval.label("Label1", 1).shownCaption() != "SP")
                d.user.click(eval.button("Command3", 6));
            else if (list.listIndex() < 0)
                pickLine(0);
            else
                select();
        } else {
            d.user.pushKey('f', true);
        }
        return true;
    };
    // The run is kept in a variable because its league image is read after the rounds.
    auto run = d.start();
    run->prepare();
    ASSERT_EQ(run->runRounds(), DraftOutcome::Completed);

    // Generated players are "FirstN LastN": the line names the record.
    auto recordOfLine = [](const std::string& line) { return std::stoi(line.substr(7)); };
    // Two entries prove that both hand picks reached select(), so kickerButtonShown[2] was really
    // recorded and is not just the map's default false.
    ASSERT_EQ(chosenLine.size(), 2u);
    // The list shortens the first name, so "F. Last12" has seven characters before the number;
    // stoi stops at the blank after it.
    const int kicker = recordOfLine(chosenLine[1]);
    const int punter = recordOfLine(chosenLine[2]);
    EXPECT_FALSE(kickerButtonShown[2]);

    std::vector<DraftPick> mine;
    for (const DraftPick& pick : d.log.picks)
        if (pick.team == 1) mine.push_back(pick);
    // One pick a round, so mine[i] is the pick of round i + 1.
    ASSERT_EQ(mine.size(), 45u);
    EXPECT_EQ(mine[0].player, kicker);
    EXPECT_EQ(mine[0].shortLabel, "KK");
    EXPECT_EQ(mine[1].player, punter);
    EXPECT_EQ(mine[1].shortLabel, "PP");
    TeamRecord team;
    run->leagueImage().readTeam(1, team);
    EXPECT_EQ(team.slot(1), slotFor(kicker));
    EXPECT_EQ(team.slot(2), slotFor(punter));
    // Both needs were booked: the recommendations that filled the rest of
    // the quota took no second kicker or punter.
    for (std::size_t i = 2; i < 34; ++i) {
        // i runs from 2 to 33, rounds 3 to 34. The eleven rounds after that are not checked and
        // may bring another kicker or punter.
        EXPECT_NE(mine[i].shortLabel, "KK") << "round " << i + 1;
        EXPECT_NE(mine[i].shortLabel, "PP") << "round " << i + 1;
    }
}

// The forecast is worked out while the screen waits and shown when it
// arrives: in the player box for the highlighted player, and as the last
// column's mark of every line.
TEST(EvalDraft, TheForecastShowsInThePlayerBoxAndOnEveryLine) {
    ScreenDraft d(4);
    d.settings.draftInfo[1].owner = Owner::Human;
    // Keeps the checks to a single wait, and the last expectation uses it to prove that they ran
    // at all.
    bool looked = false;
    d.user.whenIdle = [&] {
        Form* active = d.app.activeForm();
        if (!active || active->name() != "Eval") return false;
        if (!looked && d.round() == 2) {
            looked = true;
            Form& eval = d.form();
            ListBox& list = eval.listBox("List1");
            EXPECT_GT(list.listCount(), 10);
            // The cast is unchecked: it relies on registerEvalWindows having made an EvalWindow.
            auto& window = static_cast<EvalWindow&>(*d.eval);
            // Without this wait the label and the marks might be read before the forecast has
            // arrived.
            window.waitForForecast();
            const std::string shown = eval.label("Label14").shownCaption();
            // rfind from position 0 can match only at the start, so this tests for a prefix.
            EXPECT_EQ(shown.rfind("Next turn: ", 0), 0u) << shown;
            EXPECT_NE(shown.find("% still available"), std::string::npos) << shown;
            for (int i = 0; i < list.listCount(); ++i) {
                const std::string line = list.list(i);
                EXPECT_EQ(line.size(), 21u) << line;
                // The size is tested again because a failed EXPECT does not stop the test, and
                // line[20] must not be read from a shorter line.
                EXPECT_TRUE(line.size() == 21u && line[20] >= '0' && line[20] <= '9') << line;
            }
        }
        d.user.pushKey('f', true);
        return true;
    };
    auto run = d.start();
    ASSERT_EQ(run->run(), DraftOutcome::Completed);
    EXPECT_TRUE(looked);
}

// Where the draft's future is fixed (no variance, every other team the
// computer's), a player who will go says at which pick and to whom.
TEST(EvalDraft, APlayerWhoWillGoSaysByWhomAndAtWhichPick) {
    ScreenDraft d(4);
    d.settings.draftInfo[1].owner = Owner::Human;
    std::vector<std::string> gone;
    d.user.whenIdle = [&] {
        Form* active = d.app.activeForm();
        if (!active || active->name() != "Eval") return false;
        if (gone.empty() && d.round() == 1) {
            ListBox& list = d.form().listBox("List1");
            static_cast<EvalWindow&>(*d.eval).waitForForecast();
            for (int i = 0; i < list.listCount(); ++i) {
                list.setListIndex(i);
                list.onClick();
                const std::string shown = d.form().label("Label14").shownCaption();
                if (shown.rfind("Gone at pick ", 0) == 0) gone.push_back(shown);
            }
            list.setListIndex(0);
            list.onClick();
        }
        d.user.pushKey('f', true);
        return true;
    };
    auto run = d.start();
    ASSERT_EQ(run->run(), DraftOutcome::Completed);
    // Team 1 picks first and 8th of the snake: picks 2 to 7 lie between,
    // by teams 2 3 4 4 3 2. Six go, each at his own pick, and the
    // recommendation too, were he passed over: at one of those picks.
    ASSERT_EQ(gone.size(), 7u);
    std::set<int> picks;
    for (const std::string& text : gone) {
        const std::size_t comma = text.find(", Team ");
        ASSERT_NE(comma, std::string::npos) << text;
        const int pick = std::stoi(text.substr(13, comma - 13));
        const int team = std::stoi(text.substr(comma + 7));
        EXPECT_EQ(team, pick <= 4 ? pick : 9 - pick) << text;
        picks.insert(pick);
    }
    EXPECT_EQ(picks, (std::set<int>{2, 3, 4, 5, 6, 7}));
}

// On a larger terminal the side panel carries the forecast as a column: "..."
// until it arrives, then each player's chance, the highlighted one's as the
// player box gives it.
TEST(EvalDraft, TheForecastFillsThePanelsColumnAsItArrives) {
    ScreenDraft d(4);
    d.user.setSize({40, 120});
    d.settings.draftInfo[1].owner = Owner::Human;
    bool looked = false;
    // The panel covers columns 80 to 119, so its last four cells start at 116.
    auto chanceColumn = [&](int row) { return d.user.row(row).substr(116, 4); };
    d.user.whenIdle = [&] {
        Form* active = d.app.activeForm();
        if (!active || active->name() != "Eval") return false;
        if (!looked && d.round() == 2) {
            looked = true;
            const Rect& panel = d.form().paintBox("Panel1").screenRect();
            EXPECT_EQ(panel, (Rect{0, 80, 40, 40}));
            // The heading's rows, a blank one and the column heads.
            int first = 0;
            while (first < 40 && d.user.row(first).substr(80, 8) != " Player ") ++first;
            EXPECT_LT(first, 30) << d.user.screenText();
            ++first;
            // An ASSERT cannot be used in a lambda that returns bool, so a missing heading is
            // caught by hand before the rows are read.
            if (first > 30) return false;
            for (int r = first; r < 39; ++r) {
                const std::string chance = chanceColumn(r);
                // Both forms are accepted because the forecast may already have arrived by this
                // point.
                EXPECT_TRUE(chance == " ..." || chance.back() == '%') << r << " " << chance;
            }
            auto& window = static_cast<EvalWindow&>(*d.eval);
            window.waitForForecast();
            // The rows are read from the drawn frame, so the arrived forecast has to be painted
            // first; the label's caption needs no such step.
            d.app.flush();
            for (int r = first; r < 39; ++r) {
                const std::string chance = chanceColumn(r);
                EXPECT_EQ(chance.back(), '%') << r << " " << d.user.row(r);
            }
            // The first line is the highlighted one.
            std::string percent = chanceColumn(first);
            // Drops the padding, " 57%" becoming "57%", to match the player box, which has none.
            percent.erase(0, percent.find_first_not_of(' '));
            EXPECT_EQ(d.form().label("Label14").shownCaption(),
                      "Next turn: " + percent + " still available");
        }
        d.user.pushKey('f', true);
        return true;
    };
    auto run = d.start();
    ASSERT_EQ(run->run(), DraftOutcome::Completed);
    EXPECT_TRUE(looked);
}

}  // namespace

}  // namespace zandrel
