/*
 * Drives the program through a terminal session as a chain of steps, each sending keys and waiting
 * for the text that proves they took effect. A step hands back the first failed result unchanged,
 * so the message shows the screen where the chain broke. The longest chain runs from the banner
 * through the draft order and set-up windows to a human team's first turn. The steps share the
 * session, and with it the keyboard focus: the Tab counts on the set-up window hold only from the
 * control the step before left focused.
 */
#include "e2e/e2e_flow.h"

namespace zandrel {

namespace e2e {

namespace {

// The screen is captured when this is called, so call it right after the wait that failed, before
// sending another key.
testing::AssertionResult failure(TmuxSession& s, const std::string& what) {
    return testing::AssertionFailure() << what << ":\n" << s.numberedCapture();
}

}  // namespace

// Runs in a terminal session of its own, which ends with this function, so the files are complete
// before a test opens the program on them.
testing::AssertionResult writeSampleLeague(const TempDir& dir) {
    TmuxSession sample(programCommand() + " sample " + shellQuote(dir.path()));
    if (!sample.waitForExit(kStartMs)) return failure(sample, "\"zandrel sample\" did not end");
    // A missing status also differs from 0, so it fails here and is reported as -1.
    if (sample.exitStatus() != 0)
        return failure(sample, "\"zandrel sample\" ended with status " +
                                   std::to_string(sample.exitStatus().value_or(-1)));
    return testing::AssertionSuccess();
}

testing::AssertionResult awaitText(TmuxSession& s, const std::string& text, int timeoutMs) {
    if (s.waitFor(text, timeoutMs)) return testing::AssertionSuccess();
    return failure(s, "no \"" + text + "\" on the screen");
}

// The wait proves something only if `text` was not on the screen before the key was sent.
testing::AssertionResult press(TmuxSession& s, const std::string& key, const std::string& text,
                               int timeoutMs) {
    s.sendKey(key);
    return awaitText(s, text, timeoutMs);
}

// The place of the OK button found on the banner is passed on to the wait for the main window, so
// the banner has to be found before Enter is sent.
testing::AssertionResult passBanner(TmuxSession& s, int captionRow) {
    auto ok = waitForBanner(s);
    if (!ok) return failure(s, "no start-up banner with an OK button");
    s.sendKey("Enter");
    if (!waitForMainWindow(s, *ok, captionRow))
        return failure(s, "Enter did not leave the main window with its caption on row " +
                              std::to_string(captionRow));
    return testing::AssertionSuccess();
}

testing::AssertionResult openDraftOrder(TmuxSession& s) {
    if (auto menu = press(s, "M-m", "Start Draft"); !menu) return menu;
    return press(s, "s", "Set Draft Order");
}

testing::AssertionResult loadSampleLeague(TmuxSession& s, const std::string& loadKey,
                                          const std::string& dialogText) {
    // The dialog must be showing before the name is typed, or the letters would go to the window
    // behind it. Loading gets the longer start-up timeout in place of the default.
    if (auto dialog = press(s, loadKey, dialogText); !dialog) return dialog;
    s.sendText("SAMPLE.LGE");
    return press(s, "Enter", "Click On Two Teams", kStartMs);
}

testing::AssertionResult continueToSetUp(TmuxSession& s, const std::string& continueKey) {
    return press(s, continueKey, "Set Team And Draft Parameters");
}

testing::AssertionResult sampleLeagueOnSetUp(TmuxSession& s) {
    if (auto banner = passBanner(s); !banner) return banner;
    if (auto order = openDraftOrder(s); !order) return order;
    if (auto loaded = loadSampleLeague(s); !loaded) return loaded;
    return continueToSetUp(s);
}

// Leaves the focus on the CPU Picks box, from where draftWithFirstTeamHuman counts its Tabs to the
// first team row.
testing::AssertionResult chooseSuperFast(TmuxSession& s) {
    // The focus starts on "Load Draft Profile"; five steps reach the CPU
    // Picks box, whose third item is Super Fast.
    s.sendKeys({"Tab", "Tab", "Tab", "Tab", "Tab", "Down", "Down"});
    return awaitText(s, "Super Fast", kStepMs);
}

testing::AssertionResult makeHumanOwned(TmuxSession& s, const std::string& savedText) {
    // Back past the seed, variance and save boxes and the CPU Picks and
    // Draft Type boxes to the owner box.
    for (int i = 0; i < 6; ++i) s.sendKey("BTab");
    if (auto human = press(s, "Down", "Human OwnerShip"); !human) return human;
    if (auto saved = press(s, "M-s", savedText); !saved) return saved;
    s.sendKey("Enter");
    // The message must be gone before returning, so that the caller's next key reaches the set-up
    // window.
    if (!s.waitForGone("Draft Info Saved", kStepMs))
        return failure(s, "\"Draft Info Saved\" stayed on the screen");
    return testing::AssertionSuccess();
}

// Success means that the last key was sent, not that the draft is running: the caller waits for
// the screen it expects next.
testing::AssertionResult startDraft(TmuxSession& s) {
    if (auto reset = press(s, "M-c", "League Rosters Will Be Reset"); !reset) return reset;
    if (auto news = press(s, "y", "Draft News"); !news) return news;
    s.sendKey("M-s");
    return testing::AssertionSuccess();
}

testing::AssertionResult firstHumanTurn(TmuxSession& s, std::string& team) {
    if (auto started = draftWithFirstTeamHuman(s, team); !started) return started;
    if (auto turn = awaitText(s, team + " | Round : 1", kTurnMs); !turn) return turn;
    return awaitText(s, "[ Position To Evaluate ]", kStepMs);
}

std::string trimRight(std::string text) {
    // For "AB  " the last non-blank is at 1, so erasing starts at 2. With blanks only, or no text,
    // the search gives npos, and npos + 1 wraps to 0, which leaves an empty string.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The caption is awaited before each Alt+F, so a key is not sent while other teams are still
// picking. Nothing is awaited after the last one, and `first` above `last` does nothing.
testing::AssertionResult followProfile(TmuxSession& s, const std::string& team, int first,
                                       int last) {
    for (int round = first; round <= last; ++round) {
        if (auto turn = awaitText(s, team + " | Round : " + std::to_string(round), kTurnMs); !turn)
            return turn;
        s.sendKey("M-f");
    }
    return testing::AssertionSuccess();
}

// Checks that the program ends, not its exit status, which is left to the caller.
testing::AssertionResult finishDraft(TmuxSession& s, int timeoutMs) {
    if (auto done = awaitText(
            s, "Draft Complete - Draft Pick Breakdown Written To File : PICKS.TXT", timeoutMs);
        !done)
        return done;
    s.sendKey("n");  // no board: the program ends
    if (!s.waitForExit(kStepMs)) return failure(s, "the program did not end");
    return testing::AssertionSuccess();
}

testing::AssertionResult draftWithFirstTeamHuman(TmuxSession& s, std::string& team) {
    if (auto setUp = sampleLeagueOnSetUp(s); !setUp) return setUp;
    if (auto fast = chooseSuperFast(s); !fast) return fast;
    // From the CPU Picks box, past the save button and the variance and seed
    // boxes, to the first team row.
    s.sendKeys({"Tab", "Tab", "Tab", "Tab", "Enter"});
    if (auto opened = awaitText(s, "Changing : ", kStepMs); !opened) return opened;
    const auto changing = findOnScreen(s.lines(), "Changing : ");
    if (!changing) return testing::AssertionFailure() << "no team row opened";
    // "Changing : " is 11 cells wide, so the name starts 11 columns after the label; up to 17
    // cells are taken.
    team = columnsOf(s.lines()[static_cast<std::size_t>(changing->row)], changing->col + 11, 17);
    // The label's border follows the name on the same row.
    team = team.substr(0, team.find("\u2502"));
    team.erase(team.find_last_not_of(' ') + 1);
    // An empty name would make the later wait for " | Round : 1" match any team's caption, so it
    // fails here.
    if (team.empty()) return testing::AssertionFailure() << s.numberedCapture();
    if (auto human = makeHumanOwned(s); !human) return human;
    // Saving the team's settings must leave the computer's picks on Super Fast, so this is checked
    // again before the draft starts.
    if (auto fast = awaitText(s, "Super Fast", kStepMs); !fast) return fast;
    return startDraft(s);
}

}  // namespace e2e

}  // namespace zandrel
