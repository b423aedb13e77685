#pragma once
// The journal of a draft (the league's base name + ".JRN"): what a draft
// cannot recompute, so that a quit or a crash can be resumed and a pick taken
// back. A small versioned text file: a header with the settings, the profiles
// as they were used and fingerprints of the league before the draft and of
// the player file, then one line per human answer, undo and redo, each line
// on disk before the answer takes effect. Computer picks are recomputed.
//
//     zandrel-journal 1
//     league <16 hex digits>
//     players <16 hex digits>
//     type standard|snake|third-round-reversal
//     display 0|1|2
//     weighting <8 hex digits: the single's bits>
//     variance <8 hex digits: the single's bits>
//     seed <16 hex digits>
//     teams <N>
//     team <t> <C|H> <draft position> <profile: 960 hex digits> <profile path in hex>
//     table <round> <team> ... (45 lines, only for a table given whole)
//     swap <round> <team> <round> <team> (one line a swap, in order)
//     keep <team> <player> <round> (one line a keeper)
//     start
//     answer <round> <team> <picks made before it> <player, or 0 for the profile's>
//            [<place in the queue> <queue length>: a pick from the team's queue]
//     timed <round> <team> <picks made before it> <player> [<place> <count>]
//            (an answer the pick clock gave: the queue's player, or the profile's)
//     undo
//     redo
//     quit <16 hex digits: the league as the quit is about to write it>
//     end <16 hex digits: the league as the draft's last commit writes it>
//     queue <team> <player>      (marked for the team's queue, or unmarked)
//     autopick <team> 0|1        ("Auto-Pick From Queue" off or on)
//     seat <team> <uid>          (the user who plays the team in a room, from then on)
//     trade <round> <team> <round> <team>  (two picks still to be made swapped, from then on)
//
// The queue, seat and trade lines are not answers: undo and redo leave them as they are.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/draft/draft_settings.h"
#include "engine/room/pick_queue.h"
#include "profiles/draft_profile.h"

namespace zandrel {

// A journal that cannot be read: garbled, or of another version.
class JournalUnreadable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A journal longer than any that a draft of its size writes.
class JournalTooLarge : public JournalUnreadable {
  public:
    using JournalUnreadable::JournalUnreadable;
};

struct JournalAnswer {
    int round = 0;
    int team = 0;
    int picksBefore = 0;  // picks made in the draft before this one
    int player = 0;       // 0: the profile's recommendation was followed
    // A pick the team's queue made: his place in it and its length (0: none).
    int queuePlace = 0;
    int queueCount = 0;
    // Given by the pick clock when the team's time ran out.
    bool timer = false;
};

struct JournalEvent {
    enum class Kind { Answer, Undo, Redo, Queue, AutoPick, AutoDraft, Seat, Trade };
    Kind kind = Kind::Answer;
    JournalAnswer answer;  // for Answer
    // For Queue: the team and the player marked or unmarked; for AutoPick
    // and AutoDraft: the team and 1 for on, 0 for off; for Seat: the team
    // and the user's uid.
    int team = 0;
    int value = 0;
    PickSwap swap{};  // for Trade
};

struct DraftJournal {
    static constexpr int kVersion = 1;

    std::uint64_t leagueFingerprint = 0;   // of the league before the draft
    std::uint64_t playersFingerprint = 0;  // of the player file
    // draftInfo (owner, draft position, profile path), type, display mode,
    // weighting factor, variance, seed, the pick table given, the swaps and
    // the keepers; the working directory is not kept.
    DraftSettings settings;
    std::vector<DraftProfile> profiles;  // 1..N, entry 0 unused
    std::vector<JournalEvent> events;
    // The league as each human's quit wrote it (or was about to, when the
    // program stopped in the middle of it), so that a league holding the
    // picks of a quit is told from one edited since.
    std::vector<std::uint64_t> quitFingerprints;
    // The league as the completed draft's commit writes it, said before
    // the commit: a league holding it is the draft's own, and only the
    // journal (and what else the commit left) is still to be removed.
    std::vector<std::uint64_t> endFingerprints;

    // The answers in effect after every undo and redo, in draft order, and
    // the answers taken back and not yet given again (the last one first to
    // be given again).
    struct Answers {
        std::vector<JournalAnswer> given;
        std::vector<JournalAnswer> undone;
    };
    Answers answers() const;
    // The teams' queues and auto-pick switches after every queue line.
    PickQueue queues() const;
    // Each seated team's user (uid) after every seat line, by team; -1 for
    // a team no seat line names.
    std::vector<long> seats() const;
    // The trades made in the draft, in order: swaps after the settings' own.
    std::vector<PickSwap> trades() const;
};

// How far the draft of a journal went: the turn a resume stands at, the
// first human-owned team's turn of the pick table after the last answer in
// effect (the first of the draft before any answer): its round and the picks
// made before it. So it counts as a quit's "stopped at round R, pick P + 1"
// and play's "after P picks" do.
struct JournalReach {
    int round = 1;
    int picks = 0;
};
JournalReach reachOf(const DraftJournal& journal);
// "Round 3, 57 Picks Made" (and "1 Pick Made").
std::string reachText(const JournalReach& reach);

// Everything up to and including the "start" line.
std::string journalHeader(const DraftJournal& journal);
// One event's line, with its line end.
std::string journalLine(const JournalEvent& event);
// The line that says a quit writes a league of this fingerprint.
std::string journalQuitLine(std::uint64_t leagueFingerprint);
// The line that says the completed draft commits a league of this fingerprint.
std::string journalEndLine(std::uint64_t leagueFingerprint);
// Throws JournalUnreadable. A last line without its line end (a crash in the
// middle of an append) is ignored: its answer was never taken. Settings out
// of their range, draft positions that do not number the teams and answers
// to turns no draft of these teams has are refused too.
DraftJournal parseJournal(const std::string& text);
// The same, read from the file a line at a time: never more of it than a
// journal of its teams can hold (JournalTooLarge beyond). FileError when it
// cannot be read, is a symlink (never followed) or is not a regular file.
DraftJournal readJournal(const std::string& path);

}  // namespace zandrel
