#pragma once
// The steps many end-to-end tests take on the way to what they test: the
// sample league written, the banner passed, the league loaded on the draft
// order window, the set-up window reached and the draft started. Each step
// says, when it fails, what it waited for and what the screen showed.
#include <gtest/gtest.h>

#include <string>

#include "e2e/program_screen.h"
#include "support/league_builder.h"
#include "support/tmux_session.h"

namespace zandrel {

namespace e2e {

// The zandrel binary's "sample" command run into `dir`: SAMPLE.LGE and its
// players, and DEFAULT.DPR.
testing::AssertionResult writeSampleLeague(const TempDir& dir);

testing::AssertionResult awaitText(TmuxSession& s, const std::string& text, int timeoutMs);
// Sends one key, then waits for `text`.
testing::AssertionResult press(TmuxSession& s, const std::string& key, const std::string& text,
                               int timeoutMs = kStepMs);

// From the start-up banner, by Enter, to the main window with its caption on
// row `captionRow`.
testing::AssertionResult passBanner(TmuxSession& s, int captionRow = 3);

// "&Start Draft" from the main window's menu: the draft order window.
testing::AssertionResult openDraftOrder(TmuxSession& s);

// On the draft order window: `loadKey` opens the file dialog, which shows
// `dialogText`; SAMPLE.LGE typed in and loaded.
testing::AssertionResult loadSampleLeague(TmuxSession& s, const std::string& loadKey = "M-l",
                                          const std::string& dialogText = "Files (*.LGE)");

// From the draft order window, by `continueKey`, to the set-up window.
testing::AssertionResult continueToSetUp(TmuxSession& s, const std::string& continueKey = "M-c");

// All of the above from the banner: the sample league on the set-up window.
testing::AssertionResult sampleLeagueOnSetUp(TmuxSession& s);

// On the set-up window with a team's row opened: the team made human-owned
// and its settings saved, the message that says so (`savedText`) dismissed.
testing::AssertionResult makeHumanOwned(TmuxSession& s,
                                        const std::string& savedText = "Draft Info Saved");

// On a fresh set-up window: "Super Fast" chosen for the computer's picks.
testing::AssertionResult chooseSuperFast(TmuxSession& s);

// From the set-up window: the reset confirmed and the draft started.
testing::AssertionResult startDraft(TmuxSession& s);

// From the banner: the sample league on the set-up window, its computer
// picks "Super Fast", team 1 made human-owned (its name in `team`) and the
// draft started.
testing::AssertionResult draftWithFirstTeamHuman(TmuxSession& s, std::string& team);

// The Player Evaluation screen's question before a pick is made.
inline const std::string kSelectQuestion = "Are you sure you want to select ";

// `text` without its trailing blanks (a screen line's cells).
std::string trimRight(std::string text);

// A human team's turns from round `first` to round `last`: each awaited by its
// caption ("TEAM | Round : N") and answered "&Follow Profile" (Alt+F).
testing::AssertionResult followProfile(TmuxSession& s, const std::string& team, int first,
                                       int last);

// draftWithFirstTeamHuman, then its first turn awaited on the Player
// Evaluation screen.
testing::AssertionResult firstHumanTurn(TmuxSession& s, std::string& team);

// Waits for the end of the draft, answers No to the board it offers and
// waits for the program to end.
testing::AssertionResult finishDraft(TmuxSession& s, int timeoutMs);

}  // namespace e2e

}  // namespace zandrel
