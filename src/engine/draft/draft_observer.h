#pragma once
// What the draft run tells the screen (or the command line) while it goes.
// Every call is synchronous, in the order of the run: a window may show a
// modal Ack window or pause inside pickMade, and the run waits for it.
#include <array>
#include <cstdint>
#include <string>

#include "league/player_record.h"

namespace zandrel {

class DraftRun;

// The start of one team's turn: who picks, in which round, and where in the
// round and in the pick table the turn stands.
struct DraftTurn {
    int team = 0;
    std::string teamName;       // TeamName(team)
    int round = 0;              // 1..45
    std::string draftTypeText;  // "Snake", "Third-Round Reversal" or "Standard"
    bool humanOwned = false;
    int pickInRound = 0;  // 1..N: the turn's place in its round
    int pickIndex = 0;    // 0..: the turn's place in the pick table (PickTable::picks())
};

// One pick, with everything the Ack window shows. Reported after the player
// is marked drafted and before the report line and the roster slot are
// written.
struct DraftPick {
    int team = 0;
    std::string teamName;  // trailing blanks already removed
    int round = 0;
    bool humanOwned = false;
    int player = 0;  // player record number
    PlayerRecord record;
    std::string fullName;
    std::string shortLabel;  // two characters ("CC", "KK" ...)
    int years = 0;
    std::array<int, 8> ratings{};  // Actual ratings AC, AG, DI, EN, HA, IN, SP, ST
    int number = 0;                // 1.. over the whole draft, in draft order
    // The team's ranked block as the evaluation holds it: his place (1 =
    // best) and score there, and why the team took him.
    int rank = 0;
    float score = 0.0f;
    std::string reason;
    int pickInRound = 0;   // 1..N: the pick's place in its round
    int slot = 0;          // the roster slot it fills (the round, unless picks were swapped)
    bool swapped = false;  // the pick changed holders by a swap
    bool keeper = false;   // the team kept the player at this pick
};

class DraftObserver {
  public:
    virtual ~DraftObserver() = default;
    // The run, from its making to its end: a screen that reads the draft as
    // a whole (the board) keeps it from here until draftEnded. Told even
    // where a replay shows nothing else.
    virtual void draftStarted(const DraftRun& /*run*/) {}
    virtual void draftEnded() {}
    // The draft's status line: team + " Building Depth Chart" while each
    // team is evaluated, "" after the last, then full name + " " + short
    // label after every pick (just after pickMade).
    virtual void statusChanged(const std::string& /*text*/) {}
    // Every turn, before the team chooses (the Ack window is loaded here).
    virtual void turnStarted(const DraftTurn& /*turn*/) {}
    virtual void pickMade(const DraftPick& /*pick*/) {}
    // After the last turn of round r (the Ack window is unloaded here).
    virtual void roundEnded(int /*round*/) {}
};

}  // namespace zandrel
