#pragma once
// Another program's draft as its journal tells it, for a view that only
// watches (the web board). The journal holds every human answer and the
// settings; the computer's picks between them are recomputed. So the picks
// made so far are the journal's answers replayed into a draft of the league
// before it, stopped at the first human turn the journal has no answer for:
// the team on the clock. Nothing is written and no lock is taken: the
// league, its backup, the player file and the profiles are only read, and the
// drafting program goes on as if nobody watched.
//
// refresh() looks at the journal again and replays it when it has changed.
// A journal that grew by answers, undos or redos is replayed on the draft
// already evaluated (a replay of the rounds only); a journal of another draft
// (new settings) is replayed from the start.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/draft/draft_observer.h"
#include "engine/run/draft_run.h"
#include "progress/progress_sink.h"

namespace zandrel {

// The turn the draft waits on: a human-owned team's pick that the journal
// does not answer yet.
struct WaitingTurn {
    int team = 0;  // 0: none (the draft is complete, or no draft is under way)
    int round = 0;
    int pick = 0;  // of the whole draft, 1..
    int picksUntilNext = -1;
};

class JournalReplay {
  public:
    explicit JournalReplay(std::string leaguePath);
    ~JournalReplay();
    JournalReplay(const JournalReplay&) = delete;
    JournalReplay& operator=(const JournalReplay&) = delete;

    // Looks at the journal; true when what it tells has changed since the
    // last look (a journal found, gone, grown or replaced, or a problem with
    // it). Never throws for what is found on disk: problem() says it.
    bool refresh();

    // A draft is under way: its journal was found and replayed.
    bool underWay() const { return run_ != nullptr && journalSeen_; }
    // The draft replayed, while its journal stands or once it has gone (the
    // last look's draft); null before any.
    const DraftRun* run() const { return run_.get(); }
    // Every round was made: the replay reached the draft's end.
    bool complete() const { return complete_; }
    const WaitingTurn& waiting() const { return waiting_; }
    // Undo and redo lines the journal holds.
    int undos() const { return undos_; }
    int redos() const { return redos_; }
    // Why the journal could not be replayed, in words for the user ("" when
    // it was, or there is none).
    const std::string& problem() const { return problem_; }
    const std::string& leaguePath() const { return leaguePath_; }
    // Counts the drafts built from a journal's start: another number, another draft.
    int draftsBuilt() const { return draftsBuilt_; }

  private:
    class Answers;
    struct Stamp {
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t modified = 0;
        bool operator==(const Stamp&) const = default;
    };
    void replay();
    void build();

    std::string leaguePath_;
    std::string journalPath_;
    // The journal is read through a descriptor held open: once the drafting
    // program completes the draft and removes the journal, its last answer
    // can still be read, so the board ends with the whole draft.
    int journalFd_ = -1;
    std::uint64_t heldDevice_ = 0, heldInode_ = 0;
    Stamp stamp_;
    bool journalSeen_ = false;
    std::string header_;  // of the draft built
    std::unique_ptr<LeagueFile> league_;
    std::unique_ptr<PlayerFile> players_;
    std::unique_ptr<Answers> answers_;
    DraftObserver observer_;  // nothing to tell: the picks are read from the run
    NullProgress progress_;
    std::unique_ptr<DraftRun> run_;
    bool complete_ = false;
    WaitingTurn waiting_;
    int undos_ = 0;
    int redos_ = 0;
    int draftsBuilt_ = 0;
    std::string problem_;
};

}  // namespace zandrel
