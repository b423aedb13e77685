// The Draft window driven on the headless screen: the three display modes,
// the status and turn labels, the wait window's gauge, the buttons, and the
// ways a draft is refused or stopped.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/room/draft_room.h"
#include "league/player_file.h"
#include "windows/all_layouts.h"
#include "windows/draft/draft_window_harness.h"

namespace zandrel {

namespace {

constexpr int kRounds = 45;
const std::string kCompletion = "Draft Complete - Draft Pick Breakdown Written To File : PICKS.TXT";

// The first shot for which `test` holds, from `from` on.
template <typename Test>
std::optional<std::size_t> firstShot(const std::vector<DraftShot>& shots, Test test,
                                     std::size_t from = 0) {
    for (std::size_t i = from; i < shots.size(); ++i)
        if (test(shots[i])) return i;
    return std::nullopt;
}

// The generated players are named after their record numbers: "First12 Last12".
int recordOf(const std::string& shown) { return std::stoi(shown.substr(5)); }

TEST(DraftWindowStreamBy, EachPickStandsInTheAckWindowForAQuarterSecondAndItStaysForTheRound) {
    DraftWindowHarness h;
    h.state.settings.displayMode = DisplayMode::StreamBy;
    h.showDraft();
    h.clickStart();
    h.backend.pushKey(Key::Enter);  // the completion message
    h.run();
    ASSERT_TRUE(h.app.quitting()) << h.screen();

    const std::vector<ReportedPick> picks = h.reportedPicks();
    ASSERT_EQ(picks.size(), 2u * kRounds);
    EXPECT_EQ(h.clock.nowMs(), 250LL * static_cast<long long>(picks.size()));

    PlayerFile players;
    players.open(h.gen.playerPath);
    std::size_t from = 0;
    for (std::size_t k = 0; k < picks.size(); ++k) {
        SCOPED_TRACE("pick " + std::to_string(k + 1) + " " + picks[k].shown);
        const auto shown = firstShot(
            h.shots,
            [&](const DraftShot& s) { return s.ackShown && s.ackPlayer == picks[k].shown; }, from);
        ASSERT_TRUE(shown);
        const DraftShot& ack = h.shots[*shown];
        EXPECT_EQ(ack.ackCaption, picks[k].team + " Pick");
        EXPECT_EQ(ack.ms, 250LL * static_cast<long long>(k)) << "the Ack window came late";
        EXPECT_NE(ack.status, picks[k].shown) << "Label3 showed the pick before the pause";
        EXPECT_NE(ack.screen.find(ack.ackCaption), std::string::npos) << ack.screen;
        EXPECT_NE(ack.screen.find(ack.ackPlayer), std::string::npos) << ack.screen;
        PlayerRecord record;
        players.readPlayer(recordOf(picks[k].shown), record);
        EXPECT_EQ(ack.ackYears, std::to_string(record.years()));
        for (int a = 0; a < 8; ++a)
            EXPECT_EQ(ack.ackRatings[static_cast<std::size_t>(a)],
                      std::to_string(record.actual(a + 1)));

        const auto status = firstShot(
            h.shots, [&](const DraftShot& s) { return s.status == picks[k].shown; }, *shown);
        ASSERT_TRUE(status);
        EXPECT_EQ(h.shots[*status].ms, 250LL * static_cast<long long>(k + 1));
        from = *status;
    }

    // Within a round the window stays up from the first pick to the last;
    // at the end of the round it goes, and the next round loads it afresh.
    for (int r = 1; r <= kRounds; ++r) {
        SCOPED_TRACE("round " + std::to_string(r));
        const std::string& first = picks[static_cast<std::size_t>(2 * r - 2)].shown;
        const std::string& last = picks[static_cast<std::size_t>(2 * r - 1)].shown;
        const auto a = firstShot(
            h.shots, [&](const DraftShot& s) { return s.ackPlayer == first && s.ackShown; });
        const auto b = firstShot(
            h.shots, [&](const DraftShot& s) { return s.status == last; }, a.value_or(0));
        ASSERT_TRUE(a && b);
        for (std::size_t i = *a; i <= *b; ++i) ASSERT_TRUE(h.shots[i].ackShown) << "shot " << i;
        const auto gone = firstShot(
            h.shots, [](const DraftShot& s) { return !s.ackLoaded; }, *b);
        ASSERT_TRUE(gone);
        EXPECT_EQ(h.shots[*gone].turnLabels[1], std::to_string(r)) << "not unloaded at round end";
    }
}

TEST(DraftWindowPauseOnPick, TheRunWaitsForOkByKeyOrClickAfterEveryPick) {
    DraftWindowHarness h;
    h.state.settings.displayMode = DisplayMode::PauseOnPick;
    h.showDraft();
    h.clickStart();
    const ScreenPlace ok = h.cellOf(ackLayout(), "Command1");
    for (int k = 0; k < 2 * kRounds; ++k) {
        switch (k % 4) {
            case 0:
                h.backend.pushKey(Key::Enter);
                break;
            case 1:
                h.backend.pushKey('o');
                break;
            case 2:
                h.backend.pushKey('o', true);
                break;
            default:
                h.backend.pushClick(ok.row + 1, ok.col + 3);
                break;
        }
    }
    h.backend.pushKey(Key::Enter);  // the completion message
    h.run();
    ASSERT_TRUE(h.app.quitting()) << h.screen();
    EXPECT_TRUE(h.backend.scriptEmpty()) << "fewer picks than answers";
    EXPECT_EQ(h.clock.nowMs(), 0) << "Pause On Pick takes no timed pause";

    const std::vector<ReportedPick> picks = h.reportedPicks();
    ASSERT_EQ(picks.size(), 2u * kRounds);
    std::size_t from = 0;
    for (std::size_t k = 0; k < picks.size(); ++k) {
        SCOPED_TRACE("pick " + std::to_string(k + 1));
        const int answered = static_cast<int>(k) + 1;  // "&Start " and the earlier picks' "&Ok"
        const auto shown = firstShot(
            h.shots,
            [&](const DraftShot& s) { return s.ackShown && s.ackPlayer == picks[k].shown; }, from);
        ASSERT_TRUE(shown);
        EXPECT_EQ(h.shots[*shown].answersTaken, answered);
        EXPECT_EQ(h.shots[*shown].ackCaption, picks[k].team + " Pick");
        // Still waiting: the status line has not moved on, whatever repaints.
        for (std::size_t i = *shown; i < h.shots.size() && h.shots[i].answersTaken == answered; ++i)
            ASSERT_NE(h.shots[i].status, picks[k].shown);
        const auto status = firstShot(
            h.shots, [&](const DraftShot& s) { return s.status == picks[k].shown; }, *shown);
        ASSERT_TRUE(status);
        EXPECT_EQ(h.shots[*status].answersTaken, answered + 1);
        EXPECT_FALSE(h.shots[*status].ackShown) << "\"&Ok\" leaves the Ack window hidden";
        from = *status;
    }
}

// Super Fast in both draft types, with the draft order reversed: the Ack
// window never shows, and with no time passing the rounds are repainted at
// their first turn and after the last pick only (a frame at most every 16 ms).
TEST(DraftWindowSuperFast, LabelsShowTheFirstAndLastTurnAndTheAckWindowNeverShows) {
    struct Case {
        DraftType draftType;
        const char* typeText;
    };
    for (const Case& c : {Case{DraftType::Standard, "Standard"}, Case{DraftType::Snake, "Snake"}}) {
        SCOPED_TRACE(c.typeText);
        DraftWindowHarness h;
        h.state.settings.displayMode = DisplayMode::SuperFast;
        h.state.settings.draftType = c.draftType;
        h.state.settings.draftInfo[1].draftPosition = 2;
        h.state.settings.draftInfo[2].draftPosition = 1;
        h.state.draftOrder = {0, 2, 1};
        h.showDraft();
        h.clickStart();
        h.backend.pushKey(Key::Enter);
        h.run();
        ASSERT_TRUE(h.app.quitting()) << h.screen();
        EXPECT_EQ(h.clock.nowMs(), 0);
        EXPECT_FALSE(firstShot(h.shots, [](const DraftShot& s) { return s.ackShown; }));

        const std::vector<ReportedPick> picks = h.reportedPicks();
        ASSERT_EQ(picks.size(), 2u * kRounds);
        std::vector<std::string> expectedTurns;
        std::vector<std::string> expectedStatus = {"", "Team 1 Building Depth Chart",
                                                   "Team 2 Building Depth Chart", ""};
        for (int r = 1; r <= kRounds; ++r) {
            const bool backward = c.draftType == DraftType::Snake && r % 2 == 0;
            for (int team : backward ? std::vector<int>{1, 2} : std::vector<int>{2, 1})
                expectedTurns.push_back("Team " + std::to_string(team) + " | " + std::to_string(r));
        }
        std::vector<std::string> reportedTurns;
        for (const ReportedPick& p : picks) {
            reportedTurns.push_back(p.team + " | " + std::to_string(p.round));
            expectedStatus.push_back(p.shown);
        }
        EXPECT_EQ(reportedTurns, expectedTurns);
        // Before the rounds every status shows; in them, the last pick's.
        expectedStatus = {expectedStatus.begin(), expectedStatus.begin() + 4};
        expectedStatus.push_back(picks.back().shown);
        expectedTurns = {expectedTurns.front(), expectedTurns.back()};

        std::vector<std::string> turns;
        std::vector<std::string> statuses;
        bool started = false;
        for (const DraftShot& s : h.shots) {
            if (statuses.empty() || statuses.back() != s.status) statuses.push_back(s.status);
            if (s.waitShown && !started) {
                ASSERT_EQ(s.turnLabels[2], "") << "the draft type shown before the rounds";
            }
            if (s.turnLabels[0].empty()) {
                ASSERT_FALSE(started) << "Label7(0) cleared during the draft";
                continue;
            }
            started = true;
            ASSERT_EQ(s.turnLabels[2], c.typeText);
            const std::string turn = s.turnLabels[0] + " | " + s.turnLabels[1];
            if (turns.empty() || turns.back() != turn) turns.push_back(turn);
        }
        EXPECT_EQ(turns, expectedTurns);
        EXPECT_EQ(statuses, expectedStatus);

        EXPECT_TRUE(h.everShown(kCompletion)) << h.screen();
        EXPECT_FALSE(h.state.league.isOpen());
        EXPECT_FALSE(h.state.players.isOpen());
        EXPECT_FALSE(std::filesystem::exists(h.dir.file("GEN.EVF")));
    }
}

// With time passing as the draft works, a Super Fast draft repaints its
// rounds at most once every 16 ms of the App's clock, always after the last
// pick, and writes the files a Stream By draft writes.
TEST(DraftWindowSuperFast, RepaintsAFrameAtMostEvery16MsAndWritesWhatStreamByWrites) {
    DraftWindowHarness stream;
    stream.state.settings.displayMode = DisplayMode::StreamBy;
    stream.showDraft();
    stream.clickStart();
    stream.backend.pushKey(Key::Enter);
    stream.run();
    ASSERT_TRUE(stream.app.quitting()) << stream.screen();

    DraftWindowHarness h;
    h.state.settings.displayMode = DisplayMode::SuperFast;
    // Every look at the clock finds it a millisecond on.
    h.clock.advanceOnEveryRead(1);
    h.showDraft();
    h.clickStart();
    h.backend.pushKey(Key::Enter);
    h.run();
    ASSERT_TRUE(h.app.quitting()) << h.screen();
    EXPECT_EQ(h.leagueBytes(), stream.leagueBytes());
    const std::vector<ReportedPick> picks = h.reportedPicks();
    ASSERT_EQ(picks.size(), 2u * kRounds);
    EXPECT_EQ(picks.size(), stream.reportedPicks().size());
    for (std::size_t k = 0; k < picks.size(); ++k)
        EXPECT_EQ(picks[k].shown, stream.reportedPicks()[k].shown) << "pick " << k + 1;

    const auto first =
        firstShot(h.shots, [](const DraftShot& s) { return !s.turnLabels[0].empty(); });
    const auto last =
        firstShot(h.shots, [&](const DraftShot& s) { return s.status == picks.back().shown; });
    ASSERT_TRUE(first && last);
    EXPECT_EQ(h.shots[*last].turnLabels[0] + " | " + h.shots[*last].turnLabels[1],
              picks.back().team + " | " + std::to_string(kRounds));
    EXPECT_LT(*last - *first, picks.size()) << "fewer repaints than picks";
    EXPECT_GT(*last - *first, 1u) << "the clock ran: some picks between first and last show";
    // The repaint after the last pick comes when it must, however soon.
    for (std::size_t i = *first + 1; i < *last; ++i)
        EXPECT_GE(h.shots[i].ms - h.shots[i - 1].ms, 16) << "repaint " << i;
    const auto completion = firstShot(h.shots, [](const DraftShot& s) {
        return s.screen.find(kCompletion) != std::string::npos;
    });
    ASSERT_TRUE(completion);
    EXPECT_LT(*last, *completion);
}

TEST(DraftWindowWait, EveryGaugeStepOfTheEvaluationAndTheOrderingReachesTheScreen) {
    DraftWindowHarness h(3);
    h.state.settings.displayMode = DisplayMode::SuperFast;
    h.showDraft();
    h.clickStart();
    h.backend.pushKey(Key::Enter);
    h.run();
    ASSERT_TRUE(h.app.quitting()) << h.screen();

    // P = 135: the gauge moves at the multiples of 135 \ 3 for every team,
    // then once per team while the rosters are ordered.
    std::vector<std::string> expected;
    for (int t = 1; t <= 3; ++t)
        for (int v : {45, 90, 135})
            expected.push_back("Team " + std::to_string(t) +
                               " Evaluating Talent = " + std::to_string(v));
    for (int t = 1; t <= 3; ++t)
        expected.push_back(" Assignig Roster Slots  = " + std::to_string(t));
    std::vector<std::string> steps;
    for (const DraftShot& s : h.shots) {
        if (!s.waitShown || s.gaugeValue == 0) continue;
        const std::string step = s.waitLabel + " = " + std::to_string(s.gaugeValue);
        if (steps.empty() || steps.back() != step) steps.push_back(step);
    }
    EXPECT_EQ(steps, expected);
    EXPECT_TRUE(h.everShown("Assignig Roster Slots"));
    EXPECT_TRUE(h.everShown("Team 3 Evaluating Talent"));
    EXPECT_FALSE(h.shots.back().waitShown);
}

// On a larger terminal the Draft window stands at the top left, where the
// Player Evaluation screen stands beside its side panel, so a draft's screen
// does not move between the picks streaming by and a human turn.
TEST(DraftWindowPlace, OnALargerTerminalItStandsWhereThePlayerEvaluationScreenDoes) {
    DraftWindowHarness h;
    h.backend.setSize({40, 120});
    h.showDraft();
    ASSERT_EQ(h.backend.frame().rows(), 40) << h.screen();
    ASSERT_EQ(h.backend.frame().cols(), 120) << h.screen();
    const std::string caption(draftLayout().caption);
    std::string top;
    for (int c = 0; c < kScreenCols; ++c) top += static_cast<char>(h.backend.frame().at(0, c).ch);
    EXPECT_NE(top.find(caption), std::string::npos) << h.screen();
    // Nothing of the window beyond its classic place.
    for (int r = 0; r < 40; ++r)
        for (int c = r < kScreenRows ? kScreenCols : 0; c < 120; ++c)
            ASSERT_EQ(h.backend.frame().at(r, c), Cell{}) << r << "," << c << "\n" << h.screen();
}

// The window opens on Start: Enter starts the draft.
TEST(DraftWindowStart, EnterStartsTheDraft) {
    DraftWindowHarness h;
    h.state.settings.displayMode = DisplayMode::SuperFast;
    h.showDraft();
    h.backend.pushKey(Key::Enter);
    h.backend.pushKey('n');  // the completion message: no board
    h.run();
    ASSERT_TRUE(h.app.quitting()) << h.screen();
    EXPECT_EQ(h.reportedPicks().size(), 2u * kRounds);
}

TEST(DraftWindowExit, BeforeTheStartReturnsToTheMainWindowByClickOrKey) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Alt+X" : "click");
        DraftWindowHarness h;
        const std::string before = h.leagueBytes();
        h.showDraft();
        if (byKey)
            h.backend.pushKey('x', true);
        else
            h.clickExit();
        h.run();
        EXPECT_FALSE(h.app.isLoaded("Draft"));
        ASSERT_TRUE(h.app.isLoaded("Zandrel"));
        EXPECT_TRUE(h.app.form("Zandrel").visible());
        EXPECT_FALSE(h.app.quitting());
        EXPECT_EQ(h.leagueBytes(), before);
    }
}

// A human pick source that, on its first turn, works the Draft window while
// it is the window in front: the hidden buttons must do nothing.
class PokingPicks : public PickSource {
  public:
    PokingPicks(DraftWindowHarness& h, int& asked, bool quitInRound3)
        : h_(h), asked_(asked), quit_(quitInRound3) {}
    PickAnswer choosePick(const HumanTurn& turn) override {
        ++asked_;
        if (quit_ && turn.round == 3) return PickAnswer::quitDraft();
        if (asked_ == 1) {
            h_.clickStart();
            h_.clickExit();
            h_.backend.pushKey('s', true);
            h_.backend.pushKey('x', true);
            while (!h_.backend.scriptEmpty()) h_.app.pumpOnce();
            h_.backend.pushKey(Key::Enter);  // for the completion message
        }
        return PickAnswer::followProfile();
    }

  private:
    DraftWindowHarness& h_;
    int& asked_;
    bool quit_;
};

TEST(DraftWindowButtons, HiddenFromTheStartOnAndDeafToClicksAndKeys) {
    DraftWindowHarness h;
    h.state.settings.displayMode = DisplayMode::SuperFast;
    h.state.settings.draftInfo[1].owner = Owner::Human;
    int made = 0;
    int asked = 0;
    h.showDraft([&](App&, AppState&) {
        ++made;
        return std::make_unique<PokingPicks>(h, asked, false);
    });
    ASSERT_TRUE(h.shots.back().startShown && h.shots.back().exitShown);
    h.clickStart();
    h.run();
    ASSERT_TRUE(h.app.quitting()) << h.screen();

    EXPECT_EQ(made, 1);
    EXPECT_EQ(asked, kRounds);
    EXPECT_EQ(h.reportedPicks().size(), 2u * kRounds) << "a second draft, or a draft cut short";
    for (std::size_t i = 0; i < h.shots.size(); ++i) {
        const DraftShot& s = h.shots[i];
        if (s.answersTaken == 0) continue;  // before "&Start " was clicked
        ASSERT_TRUE(s.draftLoaded) << "shot " << i;
        ASSERT_FALSE(s.startShown || s.exitShown || s.controlFrameShown) << "shot " << i;
        ASSERT_FALSE(s.zandrelShown) << "shot " << i;
    }
    EXPECT_TRUE(h.everShown(kCompletion));
}

TEST(DraftWindowButtons, AHumansQuitEndsTheProgramAtOnceWithTheFilesClosed) {
    DraftWindowHarness h;
    h.state.settings.displayMode = DisplayMode::StreamBy;
    h.state.settings.draftInfo[2].owner = Owner::Human;
    int asked = 0;
    h.showDraft([&](App&, AppState&) { return std::make_unique<PokingPicks>(h, asked, true); });
    h.clickStart();
    h.run();
    ASSERT_TRUE(h.app.quitting()) << h.screen();
    EXPECT_FALSE(h.everShown("Draft Complete"));
    EXPECT_EQ(h.reportedPicks().size(), 5u);  // rounds 1 and 2, and team 1 in round 3
    EXPECT_FALSE(h.state.league.isOpen());
    EXPECT_FALSE(h.state.players.isOpen());
}

TEST(DraftWindowRefused, TheMessageShowsAndTheLeagueFileIsLeftAsItWas) {
    struct Case {
        const char* what;
        int missingPlayers;
        std::function<void(DraftWindowHarness&)> spoil;
        std::vector<std::string> message;
        bool programEnds;
    };
    const Case cases[] = {
        {"a missing profile",
         0,
         [](DraftWindowHarness& h) {
             h.state.settings.draftInfo[2].profilePath = h.dir.file("NOPROF.DPR");
         },
         {"Cannot Load The Drafting Profile Of Team 2", "NOPROF.DPR"},
         false},
        {"a roster naming a record past the player file",
         0,
         [](DraftWindowHarness& h) {
             h.state.players.close();
             std::filesystem::resize_file(h.gen.playerPath,
                                          std::filesystem::file_size(h.gen.playerPath) - 51);
             h.state.players.open(h.gen.playerPath);
         },
         {"Roster Slot 45 Of Team 2 Names Player Record 90", "The League File Is Unchanged"},
         false},
        {"a report folder that is gone",
         0,
         [](DraftWindowHarness& h) { h.state.settings.workingDirectory = h.dir.file("gone"); },
         {"The Draft Cannot Write", "gone/PICKS.TXT", "The League File Is Unchanged"},
         false},
        {"a journal name taken by a folder",
         0,
         [](DraftWindowHarness& h) { std::filesystem::create_directory(h.dir.file("GEN.JRN")); },
         {"The Draft Cannot Write", "GEN.JRN", "The League File Is Unchanged"},
         false},
        {"a pool one player short",
         1,
         [](DraftWindowHarness&) {},
         {"Not Enough Players Available To Complete Draft",
          "Please be sure to start with a new league."},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DraftWindowHarness h(2, c.missingPlayers);
        c.spoil(h);
        const std::string before = h.leagueBytes();
        h.showDraft();
        h.clickStart();
        h.backend.pushKey(Key::Enter);  // the message
        h.run();

        for (const std::string& line : c.message) {
            const auto shown = firstShot(h.shots, [&](const DraftShot& s) {
                return s.screen.find(line) != std::string::npos;
            });
            ASSERT_TRUE(shown) << line << "\n" << h.screen();
            EXPECT_FALSE(h.shots[*shown].startShown || h.shots[*shown].exitShown);
        }
        EXPECT_EQ(h.leagueBytes(), before);
        EXPECT_FALSE(std::filesystem::exists(h.dir.file("PICKS.TXT")));
        EXPECT_FALSE(std::filesystem::exists(h.dir.file("GEN.EVF")));
        EXPECT_FALSE(std::filesystem::exists(h.dir.file("GEN.BAK")));
        EXPECT_EQ(h.app.quitting(), c.programEnds);
        if (c.programEnds) {
            EXPECT_FALSE(h.state.league.isOpen());
            EXPECT_FALSE(h.state.players.isOpen());
            continue;
        }
        // Back where it was: the buttons work again.
        const DraftShot& last = h.shots.back();
        EXPECT_TRUE(last.startShown && last.exitShown && last.controlFrameShown);
        EXPECT_EQ(last.status, "");
        h.clickExit();
        h.run();
        EXPECT_TRUE(h.app.isLoaded("Zandrel") && h.app.form("Zandrel").visible());
    }
}

}  // namespace

namespace {

// F while picks stream makes the rest of the draft go as "Super Fast": no
// more pauses and no more Ack windows, in both modes that show picks, and the
// hint saying so stands on the Draft window once the draft has started.
// A human-owned team that always follows its profile.
class FollowingHuman : public PickSource {
  public:
    PickAnswer choosePick(const HumanTurn&) override { return PickAnswer::followProfile(); }
};

// Each turn says which pick of the whole draft it is, and, when a
// human-owned team's turn is one of the next ten, in how many picks and
// whose; the last five picks run on the rows under the news.
TEST(DraftWindowTurns, PickNumberNextHumanTurnAndTheLastFivePicks) {
    DraftWindowHarness h(12);
    // Streaming by, every turn is painted (Super Fast paints a frame at a time).
    h.state.settings.displayMode = DisplayMode::StreamBy;
    h.state.settings.draftType = DraftType::Snake;
    h.state.settings.draftInfo[12].owner = Owner::Human;  // picks last in round 1, first in round 2
    h.showDraft([](App&, AppState&) { return std::make_unique<FollowingHuman>(); });
    h.clickStart();
    h.backend.pushKey('n');  // the completion message: no board
    h.run();
    ASSERT_TRUE(h.app.quitting()) << h.screen();
    // The first shot of each turn, by round and team.
    auto turn = [&](int round, int team) -> const DraftShot* {
        for (const DraftShot& s : h.shots)
            if (s.turnLabels[1] == std::to_string(round) &&
                s.turnLabels[0] == "Team " + std::to_string(team))
                return &s;
        return nullptr;
    };
    struct Case {
        int round, team;
        std::string pick, next;
    };
    const std::vector<Case> cases = {
        {1, 1, "Pick 1 of 540", ""},  // the human's turn is 11 picks ahead
        {1, 2, "Pick 2 of 540", "Your Pick In 10: Team 12"},
        {1, 11, "Pick 11 of 540", "Your Pick In 1: Team 12"},
        {1, 12, "Pick 12 of 540", ""},  // its own turn
        {2, 11, "Pick 14 of 540", ""},  // round 2 runs back: next in 22 picks
        {3, 3, "Pick 27 of 540", "Your Pick In 9: Team 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("round " + std::to_string(c.round) + ", team " + std::to_string(c.team));
        const DraftShot* shot = turn(c.round, c.team);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->pickNumber, c.pick);
        EXPECT_EQ(shot->nextHuman, c.next);
    }
    // After the last pick: its five, oldest first, round, team, player, position.
    const std::vector<ReportedPick> picks = h.reportedPicks();
    ASSERT_EQ(picks.size(), 540u);
    std::string lastFive;
    for (std::size_t i = picks.size() - 5; i < picks.size(); ++i) {
        std::string team = picks[i].team;
        team.resize(16, ' ');
        lastFive += (lastFive.empty() ? "" : "\r") + std::string("Round 45  ") + team + "  " +
                    picks[i].shown;
    }
    const auto last = std::find_if(h.shots.rbegin(), h.shots.rend(),
                                   [](const DraftShot& s) { return !s.ticker.empty(); });
    ASSERT_NE(last, h.shots.rend());
    EXPECT_EQ(last->ticker, lastFive);
    // Before the first pick, no ticker (the draft control stands there).
    EXPECT_EQ(h.shots.front().ticker, "");
}

// The turns ahead are the pick table's: a swap that moves the human team's
// pick moves what each turn says with it.
TEST(DraftWindowTurns, NextHumanTurnFollowsASwappedPick) {
    DraftWindowHarness h(12);
    h.state.settings.displayMode = DisplayMode::StreamBy;
    h.state.settings.draftInfo[12].owner = Owner::Human;
    // Team 12's round 1 pick (the 12th) for team 3's of round 2 (the 15th):
    // team 3 picks 3rd and 12th, team 12 15th and 24th.
    h.state.settings.swaps = {PickSwap{{1, 12}, {2, 3}}};
    h.showDraft([](App&, AppState&) { return std::make_unique<FollowingHuman>(); });
    h.clickStart();
    h.backend.pushKey('n');  // the completion message: no board
    h.run();
    ASSERT_TRUE(h.app.quitting()) << h.screen();
    auto turn = [&](int pick) -> const DraftShot* {
        for (const DraftShot& s : h.shots)
            if (s.pickNumber == "Pick " + std::to_string(pick) + " of 540") return &s;
        return nullptr;
    };
    struct Case {
        int pick;
        std::string team, round, next;
    };
    const std::vector<Case> cases = {
        {2, "Team 2", "1", ""},  // by the draft order 10 ahead; by the table 13
        {6, "Team 6", "1", "Your Pick In 9: Team 12"},
        {12, "Team 3", "1", "Your Pick In 3: Team 12"},  // team 3's second pick of round 1
        {15, "Team 12", "2", ""},                        // its own turn
        {16, "Team 4", "2", "Your Pick In 8: Team 12"},
        {24, "Team 12", "2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pick " + std::to_string(c.pick));
        const DraftShot* shot = turn(c.pick);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->turnLabels[0], c.team);
        EXPECT_EQ(shot->turnLabels[1], c.round);
        EXPECT_EQ(shot->nextHuman, c.next);
    }
}

// The mouse does the same with the pick window's "Fast-Forward" button.
TEST(DraftWindowFastForward, FSkipsThePausesAndTheAckWindowsToTheEnd) {
    struct Case {
        DisplayMode mode;
        bool byMouse;
        const char* what;
    };
    // The button's middle: the Ack window's interior starts at row 11,
    // column 19; the button stands at 5, 1 in it, 3 x 16.
    const ScreenPlace button{17, 27};
    for (const Case& c : {Case{DisplayMode::StreamBy, false, "stream by, F"},
                          Case{DisplayMode::PauseOnPick, false, "pause on pick, F"},
                          Case{DisplayMode::StreamBy, true, "stream by, the button"},
                          Case{DisplayMode::PauseOnPick, true, "pause on pick, the button"}}) {
        SCOPED_TRACE(c.what);
        DraftWindowHarness h;
        h.state.settings.displayMode = c.mode;
        h.showDraft();
        h.clickStart();
        if (c.mode == DisplayMode::PauseOnPick) h.backend.pushKey(Key::Enter);  // the first pick
        if (c.byMouse)
            h.backend.pushClick(button.row, button.col);
        else
            h.backend.pushKey('f');
        h.backend.pushKey(Key::Enter);  // the completion message
        h.run();
        ASSERT_TRUE(h.app.quitting()) << h.screen();
        EXPECT_EQ(h.reportedPicks().size(), 2u * kRounds);
        // Stream By: the first pick's pause only; Pause On Pick: no pause at all.
        EXPECT_EQ(h.clock.nowMs(), c.mode == DisplayMode::StreamBy ? 250 : 0);
        const int ackShown =
            static_cast<int>(std::count_if(h.shots.begin(), h.shots.end(), [](const DraftShot& s) {
                return s.ackShown && s.ackPlayer.rfind("First", 0) == 0;
            }));
        EXPECT_GE(ackShown, 1);
        const auto started = firstShot(h.shots, [](const DraftShot& s) {
            return s.screen.find("F: Fast-Forward") != std::string::npos;
        });
        EXPECT_TRUE(started) << h.screen();
        // After the F, no pick of the draft came up in the Ack window.
        const auto last = std::find_if(h.shots.rbegin(), h.shots.rend(),
                                       [](const DraftShot& s) { return s.ackShown; });
        ASSERT_NE(last, h.shots.rend());
        EXPECT_EQ(last->ackPlayer,
                  h.reportedPicks().at(c.mode == DisplayMode::StreamBy ? 0 : 1).shown);
    }
}

// The first time it is asked, it queues five players and turns Auto-Pick
// From Queue on; then follows its profile whenever it is asked. It notes the
// App's clock at each asking.
class QueueingHuman : public PickSource {
  public:
    explicit QueueingHuman(Clock& clock, std::vector<std::pair<int, long long>>& asked)
        : clock_(clock), asked_(asked) {}
    PickAnswer choosePick(const HumanTurn& turn) override {
        asked_.emplace_back(turn.round, clock_.nowMs());
        if (asked_.size() == 1 && turn.queue != nullptr) {
            const std::vector<RoomPlayer> best = bestAvailable(turn);
            for (std::size_t k = 1; k <= 5 && k < best.size(); ++k)
                turn.queue->toggle(turn.evalTeam, best[k].player);
            turn.queue->setAutoPick(turn.evalTeam, true);
        }
        return PickAnswer::followProfile();
    }

  private:
    Clock& clock_;
    std::vector<std::pair<int, long long>>& asked_;
};

// F goes on through the turns the team's queue answers by itself, to the
// next turn a human is asked; from there the picks are shown again.
TEST(DraftWindowFastForward, RunsThroughTheQueuesOwnPicksToTheNextTurnShown) {
    DraftWindowHarness h;
    h.state.settings.displayMode = DisplayMode::StreamBy;
    h.state.settings.draftInfo[1].owner = Owner::Human;
    std::vector<std::pair<int, long long>> asked;
    h.showDraft(
        [&](App& app, AppState&) { return std::make_unique<QueueingHuman>(app.clock(), asked); });
    h.clickStart();
    h.backend.pushKey('f');  // in the pause after the human's first pick
    h.backend.pushKey('n');  // the completion message: no board
    h.run();
    ASSERT_TRUE(h.app.quitting()) << h.screen();
    ASSERT_EQ(h.reportedPicks().size(), 2u * kRounds);
    // Asked in round 1, the queue's picks from round 2 on (those of its five
    // the other team leaves), asked again once it runs dry: only the first
    // pick's pause came between.
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[0], (std::pair<int, long long>{1, 0}));
    const int again = asked[1].first;
    EXPECT_GE(again, 4);
    EXPECT_EQ(asked[1].second, 250);
    // From that turn on (team 1 picks first in each round) every pick streams
    // by again.
    EXPECT_EQ(h.clock.nowMs(), 250 + 250 * (2 * kRounds - 2 * (again - 1)));
}

}  // namespace

}  // namespace zandrel
