// The main window as the program runs it: start-up messages, then the menu.
#include "windows/main/main_window.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "app/program.h"
#include "engine/journal/draft_journal.h"
#include "files/binary_file.h"
#include "files/fingerprint.h"
#include "support/league_builder.h"
#include "support/ui/recording_backend.h"
#include "ui/forms/app.h"
#include "ui/terminal/headless_backend.h"
#include "windows/app_state.h"
#include "windows/main/command_line.h"

namespace zandrel {

namespace {

// Runs the program's windows on scripted keys and records each screen. The keys have to be pushed
// before run, which returns when the windows have ended. The backend and the state are members, so
// tests can look at them after the App is gone.
struct MainWindowRun {
    RecordingBackend backend;
    ManualClock clock;
    AppState state;

    void run(const std::string& commandLine, const std::string& league = "") {
        App app(backend, clock);
        registerAllWindows(app, state, parseCommandLine(commandLine));
        runWindows(app, state, league);
    }
    // Rows 0..24 of a frame.
    std::string row(int frame, int r) const {
        // A row takes 81 characters in a frame, its 80 cells and one separator, so row 2 starts at
        // 162. The frame number must not be -1, the result of a search that found nothing.
        return backend.frames[static_cast<std::size_t>(frame)].substr(
            static_cast<std::size_t>(r) * 81, 80);
    }
};

const std::vector<std::string> kThree = {"Harbor Owls", "Creek Otters", "Delta Rams"};

// TEST.LGE of three teams in `dir`, and, with `journal`, a journal beside it
// (garbled unless `readable`) whose last answer in effect was given in round
// 2 after 5 picks: it stands at team 1's next turn, the first of round 3.
std::string writeLeagueWithJournal(const TempDir& dir, bool journal, bool readable = true) {
    LeagueBuilder builder;
    for (const std::string& name : kThree) builder.addTeam(name);
    const std::string league = builder.writeTo(dir);
    if (!journal) return league;
    if (!readable) {
        writeBytes(dir.file("TEST.JRN"), "garbled");
        return league;
    }
    DraftJournal j;
    // The fingerprints are taken from the files on disk, so the league has to be written before
    // this point.
    j.leagueFingerprint = fingerprintOf(readWholeFile(league));
    j.playersFingerprint = fingerprintOf(readWholeFile(dir.file("TEST.PYR")));
    // Entry 0 is a filler, as teams count from 1. The profiles below are four for the same reason.
    j.settings.draftInfo = {{},
                            {dir.file("A.DPR"), Owner::Human, 1},
                            {dir.file("B.DPR"), Owner::Computer, 2},
                            {dir.file("C.DPR"), Owner::Computer, 3}};
    j.profiles.assign(4, DraftProfile{});
    // The profiles as the draft began with them, still on disk.
    for (const char* name : {"A.DPR", "B.DPR", "C.DPR"}) writeProfile(dir.file(name), {});
    std::string text = journalHeader(j);
    // Three answers are written and the Undo cancels the last, which leaves the one of round 2 in
    // effect. The 5 picks before it and its own pick make the 6 that the tests look for.
    for (JournalAnswer answer :
         {JournalAnswer{1, 1, 0, 0}, JournalAnswer{2, 1, 5, 0}, JournalAnswer{3, 1, 6, 0}})
        text += journalLine({JournalEvent::Kind::Answer, answer});
    text += journalLine({JournalEvent::Kind::Undo, {}});  // round 3 taken back
    writeBytes(dir.file("TEST.JRN"), text);
    return league;
}

TEST(MainWindow, UnfinishedDraftLineNamesTheLeagueAndHowFarItWent) {
    struct Case {
        const char* what;
        bool journal, readable;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"no journal", false, true, ""},
        {"a journal", true, true,
         "Unfinished Draft: TEST.LGE, Round 3, 6 Picks Made - F10 Start Draft To Resume"},
        {"a garbled journal", true, false,
         "Unfinished Draft: TEST.LGE - F10 Start Draft To Resume"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeLeagueWithJournal(dir, c.journal, c.readable);
        EXPECT_EQ(unfinishedDraftLine(dir.path()), c.line);
    }
}

// The line stands in the free rows of the main window, wrapped, centred.
TEST(MainWindow, ShowsAnUnfinishedDraftOfTheStartingFolder) {
    for (const bool journal : {true, false}) {
        TempDir dir;
        writeLeagueWithJournal(dir, journal);
        MainWindowRun m;
        m.state.settings.workingDirectory = dir.path();
        m.backend.pushKey(Key::Enter);
        m.backend.pushKey('x', true);
        m.run("");
        const int window = m.backend.firstFrameWith("ZANDREL - Draft");
        ASSERT_GE(window, 0);
        if (!journal) {
            EXPECT_EQ(m.backend.firstFrameWith("Unfinished Draft"), -1);
            continue;
        }
        // Frame1's interior starts on screen row 7.
        EXPECT_NE(m.row(window, 10).find("Unfinished Draft: TEST.LGE, Round 3, 6 Picks Made"),
                  std::string::npos)
            << m.backend.frames[static_cast<std::size_t>(window)];
        EXPECT_NE(m.row(window, 11).find("Start Draft To Resume"), std::string::npos)
            << m.backend.frames[static_cast<std::size_t>(window)];
    }
}

// `zandrel LEAGUE.LGE`: after the banner, Set Draft Order with the league
// loaded; with a journal, the resume question (saying how far) comes first.
TEST(MainWindow, ALeagueOnTheCommandLineOpensOnTheDraftOrder) {
    for (const bool journal : {false, true}) {
        SCOPED_TRACE(journal ? "unfinished draft" : "plain league");
        TempDir dir;
        const std::string league = writeLeagueWithJournal(dir, journal);
        MainWindowRun m;
        m.state.settings.workingDirectory = dir.path();
        m.backend.pushKey(Key::Enter);  // the banner
        if (journal) {
            m.backend.pushKey('n');  // not resumed
            m.backend.pushKey('n');  // nor started over
        }
        m.backend.pushKey('a', true);  // Abort: the main window
        m.backend.pushKey('x', true);
        m.run("", league);
        EXPECT_TRUE(m.backend.scriptEmpty());
        EXPECT_TRUE(m.state.leagueLoaded);
        EXPECT_EQ(m.state.leaguePath, league);
        const int order = m.backend.firstFrameWith("Creek Otters");
        ASSERT_GE(order, 0);
        const std::string& frame = m.backend.frames[static_cast<std::size_t>(order)];
        EXPECT_NE(frame.find("Set Draft Order"), std::string::npos) << frame;
        EXPECT_EQ(frame.find("ZANDREL - Draft"), std::string::npos) << frame;
        const int question = m.backend.firstFrameWith("Resume It?");
        if (journal) {
            ASSERT_GE(question, 0);
            EXPECT_LT(question, order);
            EXPECT_GE(m.backend.firstFrameWith("It Stopped In Round 3, 6 Picks Made"), 0);
        } else {
            EXPECT_EQ(question, -1);
        }
    }
}

// "F10 Start Draft To Resume" does it: Start Draft opens the unfinished
// league at once, its resume question first, no name typed.
TEST(MainWindow, StartDraftOpensTheUnfinishedLeagueItNames) {
    TempDir dir;
    const std::string league = writeLeagueWithJournal(dir, true);
    MainWindowRun m;
    m.state.settings.workingDirectory = dir.path();
    m.backend.pushKey(Key::Enter);  // the banner
    m.backend.pushKey(Key::F10);
    m.backend.pushKey('s');        // Start Draft
    m.backend.pushKey('n');        // not resumed
    m.backend.pushKey('n');        // nor started over
    m.backend.pushKey('a', true);  // Abort: the main window
    m.backend.pushKey('x', true);
    m.run("");
    EXPECT_TRUE(m.backend.scriptEmpty());
    EXPECT_TRUE(m.state.leagueLoaded);
    EXPECT_EQ(m.state.leaguePath, league);
    const int question = m.backend.firstFrameWith("Resume It?");
    ASSERT_GE(question, 0);
    EXPECT_LT(m.backend.firstFrameWith("Unfinished Draft: TEST.LGE"), question);
    EXPECT_GE(m.backend.firstFrameWith("It Stopped In Round 3, 6 Picks Made"), 0);
    // No file dialog came between.
    EXPECT_EQ(m.backend.firstFrameWith("Choose Template League File"), -1);
}

TEST(MainWindow, StartupMessagesComeInOrderThenTheWindowWithItsMenu) {
    MainWindowRun m;
    // One Enter each for the debugging message, the weighting message and the banner.
    for (int i = 0; i < 3; ++i) m.backend.pushKey(Key::Enter);
    m.backend.pushKey('m', true);  // Main Menu
    m.backend.pushKey('a');        // About
    m.backend.pushKey(Key::Enter);
    m.backend.pushKey(Key::F10);
    m.backend.pushKey('x');  // Exit
    m.run("/W50 /D");

    // The switch sets the factor to 50 itself; it is not added to the 100 that holds without a
    // switch, although the message speaks of an increase.
    EXPECT_FLOAT_EQ(m.state.settings.weightingFactor, 50.0f);
    const int debug = m.backend.firstFrameWith("Zandrel is in Debugging Mode");
    const int weighting = m.backend.firstFrameWith("Weighting Factor increased by  50%");
    const int banner = m.backend.firstFrameWith(kStartupBanner);
    const int window =
        m.backend.firstFrameWith("ZANDREL - Draft Simulator For FPS: FOOTBALL PRO(tm)");
    const int about = m.backend.firstFrameWith("Zandrel - v1.00");
    // One check against -1 is enough: each later frame must lie beyond the one before it, so a
    // missing one, at -1, fails its comparison.
    ASSERT_GE(debug, 0);
    EXPECT_LT(debug, weighting);
    EXPECT_LT(weighting, banner);
    EXPECT_LT(banner, window);
    EXPECT_LT(window, about);
    // Exit ended the program with nothing left to answer.
    EXPECT_TRUE(m.backend.scriptEmpty());
}

// A weighting beyond single precision, or just inside it, is told and the
// program starts: the factor is what the switch says, infinite included.
TEST(MainWindow, AnyWeightingIsToldAndTheProgramStarts) {
    const float inf = std::numeric_limits<float>::infinity();
    // The largest float is about 3.4028235E38, so 1E39 becomes infinite, with its sign kept. 1E400
    // is beyond double precision as well, and the last case is the largest finite value.
    const struct {
        const char* commandLine;
        const char* told;
        float factor;
    } cases[] = {
        {"/W1E39", "Weighting Factor increased by  INF%", inf},
        {"/W-1E39", "Weighting Factor increased by -INF%", -inf},
        {"/W1E400", "Weighting Factor increased by  INF%", inf},
        {"/W3.4028235E38", "Weighting Factor increased by  3.402823E+38%",
         std::numeric_limits<float>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        MainWindowRun m;
        // Two messages here, the weighting and the banner, as /D is not given.
        for (int i = 0; i < 2; ++i) m.backend.pushKey(Key::Enter);
        m.backend.pushKey('m', true);
        m.backend.pushKey('x');
        m.run(c.commandLine);
        // Exact comparison matters: EXPECT_FLOAT_EQ allows a few steps between neighbouring floats
        // and would take the largest finite value for infinity.
        EXPECT_EQ(m.state.settings.weightingFactor, c.factor);
        const int told = m.backend.firstFrameWith(c.told);
        const int window =
            m.backend.firstFrameWith("ZANDREL - Draft Simulator For FPS: FOOTBALL PRO(tm)");
        ASSERT_GE(told, 0);
        EXPECT_LT(told, window);
        EXPECT_TRUE(m.backend.scriptEmpty());
    }
}

TEST(MainWindow, WithoutSwitchesOnlyTheBannerIsShownAndTheFactorStays100) {
    MainWindowRun m;
    // A single Enter is enough for the banner. Another message would take the keys meant for the
    // menu.
    m.backend.pushKey(Key::Enter);
    m.backend.pushKey('m', true);
    m.backend.pushKey('x');
    m.run("");

    EXPECT_FLOAT_EQ(m.state.settings.weightingFactor, 100.0f);
    EXPECT_EQ(m.backend.firstFrameWith("Debugging Mode"), -1);
    EXPECT_EQ(m.backend.firstFrameWith("Weighting Factor"), -1);
    EXPECT_GE(m.backend.firstFrameWith(kStartupBanner), 0);
}

TEST(MainWindow, StartDraftHidesTheMainWindowAndAbortBringsItBack) {
    MainWindowRun m;
    m.backend.pushKey(Key::Enter);
    m.backend.pushKey('m', true);
    m.backend.pushKey('s');        // Start Draft
    m.backend.pushKey('a', true);  // Abort on Set Draft Order
    m.backend.pushKey('m', true);
    m.backend.pushKey('x');
    m.run("");

    const int order = m.backend.firstFrameWith("Set Draft Order");
    ASSERT_GE(order, 0);
    // The main window must be gone from the frame, not just covered in part by the new one.
    EXPECT_EQ(m.backend.frames[static_cast<std::size_t>(order)].find("ZANDREL - Draft"),
              std::string::npos);
    // The search starts after the draft order's frame, because the main window was already on the
    // screen before it and would be found there.
    EXPECT_GE(m.backend.firstFrameWith("ZANDREL - Draft", order + 1), 0);
}

// The row below the main window (18) names its main keys; Alt+X ends the
// program there, as the menu's Exit does.
TEST(MainWindow, TheRowBelowItNamesTheMainKeysAndAltXExits) {
    MainWindowRun m;
    m.backend.pushKey(Key::Enter);
    m.backend.pushKey('x', true);
    m.run("");
    EXPECT_TRUE(m.backend.scriptEmpty()) << "Alt+X did not end the program";
    const int window = m.backend.firstFrameWith("ZANDREL - Draft");
    ASSERT_GE(window, 0);
    const std::string& frame = m.backend.frames[static_cast<std::size_t>(window)];
    const std::string hint = kMainKeysHint;
    const std::string row18 = frame.substr(18 * 81, 80);
    // find gives the column where the hint starts, which proves it is centred: a hint of 60
    // characters must start at column 10. For an odd length the division rounds down.
    EXPECT_EQ(row18.find(hint), (80 - hint.size()) / 2) << frame;
    // The check above compares with the constant alone, so this one makes sure that its text
    // really names the keys.
    for (const char* key : {"F10", "F1 Keys", "Alt+X"})
        EXPECT_NE(row18.find(key), std::string::npos) << key;
}

}  // namespace

}  // namespace zandrel
