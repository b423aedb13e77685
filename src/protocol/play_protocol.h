#pragma once
// What `zandrel play` says and hears, whatever its form: the draft's events
// out (a pick, a human team's turn, the answer to a question) and the
// requests of the person or program at the other end in. Two forms
// implement it: plain lines for a person (play_text) and one JSON object per
// line for a program (play_json). The desk (play_desk) decides what is said;
// a protocol only words it and reads what comes back.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/draft/draft_observer.h"
#include "league/positions.h"  // categoryName: the categories' names the protocol uses

namespace zandrel {

// One player as the lists show him, with the score and place the team whose
// turn it is gives him.
struct PlayPlayer {
    int player = 0;        // record number in the player file
    std::string name;      // full name, code page 437
    std::string position;  // short label ("QB", "TT" ...)
    int years = 0;
    float score = 0.0f;  // the team's profile score
    int rank = 0;        // his place in the team's ranked list (1 = best)
    // The chance that he is still there at the team's next turn, 0 to 1
    // (engine/forecast); none at the team's last turn.
    std::optional<float> stillAvailable;
};

// A team's open needs by position category 1..10 (index category - 1): how
// many more of each it must take, 0 for a category it has filled.
struct PlayNeeds {
    std::array<int, 10> open{};
    bool filled = false;  // every count filled: any position may be taken
};

struct PlayTurn {
    int team = 0;
    std::string teamName;
    int round = 0;
    int pick = 0;             // of the whole draft, 1..
    int picksTotal = 0;       // 45 x teams
    int picksUntilNext = -1;  // other teams' turns before this team's next; -1: none
    PlayNeeds needs;
    PlayPlayer recommended;
    std::string reason;  // why the profile takes him
    std::vector<PlayPlayer> best;
};

// A team's Auto-Pick switches, as its queue's listing tells them: only once
// either has been set for the team (`shown`), so that a draft that never
// sets them lists its queues as it always did.
struct PlayQueueSwitches {
    bool shown = false;
    bool autoPick = false;   // "Auto-Pick From Queue"
    bool autoDraft = false;  // "Auto-Draft The Rest"
};

struct PlayStart {
    std::string league;  // the path as given
    int teams = 0;
    std::string draftType;  // "standard" or "snake"
    std::vector<int> humanTeams;
    std::vector<std::string> humanNames;
    bool resumed = false;
    int answersGiven = 0;  // on a resume: the answers the journal holds
};

struct PlayEnd {
    bool completed = false;
    int picksMade = 0;
    int round = 0;  // a quit: the round of the turn it came at
    std::string league;
    std::string journal;
    std::string report;
    std::string csv;
    std::string backup;
    // The command that ran the draft ("play", "host"): a quit is resumed by
    // running it again.
    std::string command = "play";
};

// What came in, once read; the desk resolves names and numbers.
struct PlayRequest {
    enum class Kind {
        End,         // end of input: a quit
        Invalid,     // not understood: `text` says why
        TakePlayer,  // a player by record number (JSON)
        TakeName,    // a name or part of one (text)
        TakeNumber,  // line `number` of the last list (text)
        Follow,
        Best,  // `text` a position or "", `number` a count or 0
        Find,  // `text`
        Needs,
        Roster,  // `number` a team, or `text` part of a name, or neither
        Board,   // `number` a round or 0
        Queue,
        QueueAdd,   // `player`, or `text` a name or `number` a line
        QueueDrop,  // the same
        AutoPick,   // `number` 1 to switch it on, 0 off
        AutoDraft,  // the same
        Undo,
        Redo,
        Help,
        Quit,
    };
    Kind kind = Kind::Invalid;
    int player = 0;
    int number = 0;
    std::string text;
};

class PlayProtocol {
  public:
    virtual ~PlayProtocol() = default;

    virtual void started(const PlayStart& start) = 0;
    // A pick as it is made.
    virtual void picked(const DraftPick& pick) = 0;
    // With --quiet: `count` computer picks made since the last line, the
    // last of them pick `lastPick` of the draft.
    virtual void counted(int count, int lastPick) = 0;
    virtual void turn(const PlayTurn& turn) = 0;
    // A numbered list of players (best, find, several matches, the queue);
    // `what` says what it is in words.
    virtual void players(const std::string& what, const std::vector<PlayPlayer>& list) = 0;
    virtual void needs(int team, const std::string& teamName, const PlayNeeds& needs) = 0;
    // The team's queue in the order marked, numbered; `available` by line;
    // then its switches where they are shown.
    virtual void queue(int team, const std::string& teamName, const std::vector<PlayPlayer>& list,
                       const std::vector<bool>& available, const PlayQueueSwitches& switches) = 0;
    virtual void roster(int team, const std::string& teamName,
                        const std::vector<const DraftPick*>& picks) = 0;
    virtual void board(int round, const std::vector<const DraftPick*>& picks) = 0;
    // A pick taken back; a pick taken back being given again (the pick
    // itself follows, as any pick).
    virtual void undone(const DraftPick& pick) = 0;
    virtual void redone(const PlayPlayer& player) = 0;
    // A request that changed nothing: why. `help`: an unknown command,
    // whose answer shows the first line of help too.
    virtual void refused(const std::string& why, bool help) = 0;
    virtual void help() = 0;
    virtual void ended(const PlayEnd& end) = 0;

    // The next request, after the prompt of the turn being asked for.
    virtual PlayRequest next(const PlayTurn& turn) = 0;
    // Asks before a player is taken; false for no. `end` is set when the
    // input ended instead.
    virtual bool confirm(const PlayPlayer& player, bool& end) = 0;
    // True while what is written still reaches the other end.
    virtual bool writable() const = 0;
};

// The team's name shown with its possessive ending: "Stags'", "Elk's".
std::string possessiveOf(const std::string& teamName);

// Text from a file or typed by the user as it may be shown: UTF-8, each
// control character (C0, DEL, C1) and each byte that is not UTF-8 shown as
// "?", so nothing typed or read can move the terminal.
std::string printableText(const std::string& text);

}  // namespace zandrel
