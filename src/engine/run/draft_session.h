#pragma once
// A draft with its journal: what the windowed program runs. It creates the
// journal when the draft starts, writes every human answer (and every undo
// and redo) through to disk before it takes effect, and removes the journal
// when the draft completes. Undo and resume are replays: the rounds run again
// from the first pick, the journal's answers given in turn without asking and
// nothing shown, until the next human turn that has no answer yet. The same
// answers always give the same picks, so a replayed draft ends in the same
// bytes as one never interrupted.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/journal/draft_journal.h"
#include "engine/run/draft_run.h"
#include "files/append_file.h"

namespace zandrel {

class DraftSession {
  public:
    // A new draft; humans may be null when no team is human-owned.
    DraftSession(LeagueFile& league, PlayerFile& players, DraftSettings settings,
                 DraftObserver& observer, ProgressSink& progress, PickSource* humans,
                 FileOps& files = systemFileOps());
    // A draft resumed from its journal: its settings and profiles, the
    // league before the draft as given (the league file itself after a
    // crash, its backup after a quit), PICKS.TXT in workingDirectory.
    DraftSession(LeagueFile& league, PlayerFile& players, const DraftJournal& journal,
                 std::string leagueBefore, const std::string& workingDirectory,
                 DraftObserver& observer, ProgressSink& progress, PickSource* humans,
                 FileOps& files = systemFileOps());
    ~DraftSession();
    DraftSession(const DraftSession&) = delete;
    DraftSession& operator=(const DraftSession&) = delete;

    // The temporary files that a killed commit left beside the draft's files
    // removed (the caller holds the league's DraftLock), DraftRun::prepare,
    // then the journal created (or, resumed, opened to append, a torn last
    // line cut off). A journal that cannot be written throws DraftStopped.
    void prepare();
    // Other files the draft's commit writes (its exports): the temporary
    // files a killed commit left of them are removed by prepare too.
    void alsoWrites(std::vector<std::string> paths) { otherOutputs_ = std::move(paths); }
    // The rounds, replaying the answers given so far, then asking; undo and
    // redo are handled here. Quit keeps the journal, a draft in which no pick
    // could be made removes it. DraftRefused (JournalUnfit) when a resumed
    // journal's answers are not this draft's turns, with nothing written.
    DraftOutcome runRounds();
    void orderRosters() { run_->orderRosters(); }
    std::string completionMessage() const { return run_->completionMessage(); }
    // DraftRun::finish, then the journal removed.
    void finish();

    // While moreComing says yes (more answers already waiting to be read),
    // an answer, undo, redo or queue line is appended without waiting for
    // the disk, so that several share one flush: the caller then calls
    // flushJournal before anything that depends on them is shown. A quit's
    // and the end's lines are flushed at once, with all before them, since
    // files are written after them.
    void flushJournalOnlyWhenAsked(std::function<bool()> moreComing) {
        moreComing_ = std::move(moreComing);
    }
    // Every journal line appended so far on disk (nothing to do when they
    // are); DraftStopped when they cannot be.
    void flushJournal();

    DraftRun& run() { return *run_; }
    const std::string& journalPath() const { return journalPath_; }
    // The answers in effect now.
    const std::vector<JournalAnswer>& answers() const { return given_; }
    // The answers taken back and not given again, the next redo's last.
    const std::vector<JournalAnswer>& takenBack() const { return undone_; }
    // The human teams' queues, as the journal keeps them.
    const PickQueue& queue() const { return queue_; }
    // The user (uid) who plays a team in a room from now on, on disk first.
    void recordSeat(int team, long uid);
    // Two picks still to be made swapped from now on (a trade), on disk
    // first. PickTableError when the table cannot have it, nothing written.
    void trade(const PickSwap& swap);

  private:
    class Picks;
    class Quiet;
    class JournalledQueues;

    void record(const JournalEvent& event);
    // "Undid Dunmore Pilots' pick of H. Thornbury (round 2)", or "Redid ...",
    // for the answer and the player it drafted (or drafts).
    std::string takeBackText(const char* verb, const JournalAnswer& answer, int player) const;
    void recordLine(const std::string& line, bool mayWait = false);

    std::unique_ptr<Quiet> quiet_;
    std::unique_ptr<Picks> picks_;
    std::unique_ptr<DraftRun> run_;
    FileOps& files_;
    DraftJournal journal_;
    bool resumed_ = false;
    std::string journalPath_;
    std::vector<std::string> otherOutputs_;
    std::unique_ptr<AppendFile> journalFile_;
    std::function<bool()> moreComing_;
    std::vector<JournalAnswer> given_;
    std::vector<JournalAnswer> undone_;
    std::size_t replayed_ = 0;    // answers of given_ already handed to this pass
    std::string takeBackStatus_;  // for the next turn shown
    PickQueue queue_;
    std::unique_ptr<JournalledQueues> queueEditor_;
    // The turn an undo went back to is asked, not taken from the queue.
    bool askAfterUndo_ = false;
};

}  // namespace zandrel
