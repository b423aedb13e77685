#include "engine/run/draft_session.h"

#include <stdexcept>

#include "engine/draft/draft_refused.h"
#include "engine/draft/draft_stopped.h"
#include "engine/journal/draft_lock.h"
#include "engine/journal/journal_pick_answer.h"
#include "engine/picks/pick_table.h"
#include "engine/run/draft_temporaries.h"
#include "files/binary_file.h"
#include "files/file_commit.h"
#include "files/fingerprint.h"
#include "league/league_siblings.h"
#include "league/player_record.h"

namespace zandrel {

// Passes everything on, except while a replay runs: then nothing is shown,
// and when the replay reaches the first turn it must ask for, the turn and
// the status line as they stand are shown once. The run's start and end
// always go on: the same run is replayed, and a screen that reads it must
// have it whether or not the replay is shown.
class DraftSession::Quiet : public DraftObserver {
  public:
    explicit Quiet(DraftObserver& shown) : shown_(shown) {}
    void mute() {
        muted_ = true;
        haveTurn_ = false;
        status_.clear();
    }
    void unmute() {
        if (!muted_) return;
        muted_ = false;
        if (haveTurn_) shown_.turnStarted(turn_);
        shown_.statusChanged(status_);
    }
    void draftStarted(const DraftRun& run) override { shown_.draftStarted(run); }
    void draftEnded() override { shown_.draftEnded(); }
    void statusChanged(const std::string& text) override {
        if (muted_)
            status_ = text;
        else
            shown_.statusChanged(text);
    }
    void turnStarted(const DraftTurn& turn) override {
        if (muted_) {
            turn_ = turn;
            haveTurn_ = true;
        } else {
            shown_.turnStarted(turn);
        }
    }
    void pickMade(const DraftPick& pick) override {
        if (!muted_) shown_.pickMade(pick);
    }
    void roundEnded(int round) override {
        if (!muted_) shown_.roundEnded(round);
    }

  private:
    DraftObserver& shown_;
    bool muted_ = false;
    DraftTurn turn_;
    bool haveTurn_ = false;
    std::string status_;
};

// A pick screen's changes to the queues, each on disk before it takes effect.
class DraftSession::JournalledQueues : public QueueEditor {
  public:
    explicit JournalledQueues(DraftSession& session) : session_(session) {}
    const PickQueue& queue() const override { return session_.queue_; }
    void toggle(int team, int player) override {
        JournalEvent event{JournalEvent::Kind::Queue, {}, team, player};
        session_.record(event);
        session_.queue_.toggle(team, player);
    }
    void setAutoPick(int team, bool on) override {
        JournalEvent event{JournalEvent::Kind::AutoPick, {}, team, on ? 1 : 0};
        session_.record(event);
        session_.queue_.setAutoPick(team, on);
    }
    void setAutoDraft(int team, bool on) override {
        JournalEvent event{JournalEvent::Kind::AutoDraft, {}, team, on ? 1 : 0};
        session_.record(event);
        session_.queue_.setAutoDraft(team, on);
    }

  private:
    DraftSession& session_;
};

namespace {

// A resumed journal whose answers are not this draft's turns: nothing has
// been written (the backup holds the league before the draft, as it did).
DraftRefused unfit(const std::string& why) {
    return DraftRefused(DraftRefused::Reason::JournalUnfit,
                        "The Journal Of This Draft Does Not Fit This League\r" + why);
}

}  // namespace

// The journal's answers first, in order, then the human at the screen (or
// the team's queue, when it picks for the team).
class DraftSession::Picks : public PickSource {
  public:
    Picks(DraftSession& session, PickSource* live) : session_(session), live_(live) {}

    PickAnswer choosePick(const HumanTurn& turn) override {
        DraftSession& s = session_;
        if (s.replayed_ < s.given_.size()) {
            const JournalAnswer& a = s.given_[s.replayed_++];
            if (a.round != turn.round || a.team != turn.evalTeam)
                throw unfit("Its Answer Of Round " + std::to_string(a.round) + " For Team " +
                            std::to_string(a.team) + " Comes Where This Draft Asks Team " +
                            std::to_string(turn.evalTeam) + " In Round " +
                            std::to_string(turn.round));
            if (a.player != 0 &&
                (!turn.pool->taken.contains(a.player) || turn.pool->taken.isTaken(a.player)))
                throw unfit("Its Answer Of Round " + std::to_string(a.round) + " For Team " +
                            std::to_string(a.team) + " Names Player " + std::to_string(a.player) +
                            ", Who Is Not Available");
            return journalPickAnswer(a, turn);
        }
        s.quiet_->unmute();
        // Auto-Pick From Queue takes the first queued player still there;
        // Auto-Draft The Rest does too, and else follows the profile. Either
        // is an answer of this turn's, journaled and taken back as any.
        const bool autoDraft = s.queue_.autoDraft(turn.evalTeam);
        if ((s.queue_.autoPick(turn.evalTeam) || autoDraft) && !s.askAfterUndo_) {
            const PickQueue::QueuePick next =
                s.queue_.firstAvailable(turn.evalTeam, turn.pool->taken);
            if (next.player != 0 || autoDraft) {
                JournalAnswer given{turn.round,  turn.evalTeam, s.run_->picksMade(),
                                    next.player, next.place,    next.count};
                s.record({JournalEvent::Kind::Answer, given});
                s.given_.push_back(given);
                s.undone_.clear();
                ++s.replayed_;
                return journalPickAnswer(given, turn);
            }
        }
        s.askAfterUndo_ = false;
        if (live_ == nullptr) throw std::logic_error("a human turn and nobody to ask");
        HumanTurn shown = turn;
        shown.queue = s.queueEditor_.get();
        while (true) {
            shown.canUndo = !s.given_.empty();
            shown.canRedo = !s.undone_.empty();
            shown.takeBackStatus = std::move(s.takeBackStatus_);
            s.takeBackStatus_.clear();
            const PickAnswer answer = live_->choosePick(shown);
            if (answer.quit()) {
                // Said before the quit writes the league, so that a league
                // found holding these picks is known for the quit's.
                s.recordLine(journalQuitLine(fingerprintOf(s.run_->leagueImage().bytes())));
                return answer;
            }
            if (answer.undo()) {
                if (s.given_.empty()) continue;  // nothing to take back
                const JournalAnswer& last = s.given_.back();
                const auto at = static_cast<std::size_t>(last.picksBefore);
                const std::vector<DraftPick>& made = s.run_->picks();
                s.takeBackStatus_ =
                    s.takeBackText("Undid", last, at < made.size() ? made[at].player : last.player);
                s.askAfterUndo_ = true;
                return answer;
            }
            if (answer.redo()) {
                if (s.undone_.empty()) continue;
                const JournalAnswer again = s.undone_.back();
                s.record({JournalEvent::Kind::Redo, {}});
                s.undone_.pop_back();
                s.given_.push_back(again);
                ++s.replayed_;
                s.takeBackStatus_ = s.takeBackText(
                    "Redid", again, again.player == 0 ? turn.recommendedPlayer : again.player);
                // The picks up to the next question were made before: they
                // are made again without being shown, as an undo's are.
                s.quiet_->mute();
                return journalPickAnswer(again, turn);
            }
            if (answer.timer()) {
                // The clock's pick: the queue's first available player, else
                // the profile's, named in the journal so a replay is exact.
                const PickQueue::QueuePick next =
                    s.queue_.firstAvailable(turn.evalTeam, turn.pool->taken);
                JournalAnswer given{turn.round,
                                    turn.evalTeam,
                                    s.run_->picksMade(),
                                    next.player != 0 ? next.player : turn.recommendedPlayer,
                                    next.player != 0 ? next.place : 0,
                                    next.player != 0 ? next.count : 0,
                                    true};
                s.record({JournalEvent::Kind::Answer, given});
                s.given_.push_back(given);
                s.undone_.clear();
                ++s.replayed_;
                return journalPickAnswer(given, turn);
            }
            JournalAnswer given{
                turn.round, turn.evalTeam, s.run_->picksMade(), answer.chosenPlayer(), 0, 0};
            s.record({JournalEvent::Kind::Answer, given});
            s.given_.push_back(given);
            s.undone_.clear();
            ++s.replayed_;
            return answer;
        }
    }

  private:
    DraftSession& session_;
    PickSource* live_;
};

DraftSession::DraftSession(LeagueFile& league, PlayerFile& players, DraftSettings settings,
                           DraftObserver& observer, ProgressSink& progress, PickSource* humans,
                           FileOps& files)
    : quiet_(std::make_unique<Quiet>(observer)),
      picks_(std::make_unique<Picks>(*this, humans)),
      files_(files),
      journalPath_(journalPathFor(league.path())),
      queueEditor_(std::make_unique<JournalledQueues>(*this)) {
    journal_.settings = settings;
    run_ = std::make_unique<DraftRun>(league, players, std::move(settings), *quiet_, progress,
                                      picks_.get(), files);
}

DraftSession::DraftSession(LeagueFile& league, PlayerFile& players, const DraftJournal& journal,
                           std::string leagueBefore, const std::string& workingDirectory,
                           DraftObserver& observer, ProgressSink& progress, PickSource* humans,
                           FileOps& files)
    : quiet_(std::make_unique<Quiet>(observer)),
      picks_(std::make_unique<Picks>(*this, humans)),
      files_(files),
      journal_(journal),
      resumed_(true),
      journalPath_(journalPathFor(league.path())),
      queue_(journal.queues()),
      queueEditor_(std::make_unique<JournalledQueues>(*this)) {
    DraftSettings settings = journal.settings;
    settings.workingDirectory = workingDirectory;
    journal_.settings = settings;
    // Trades swap picks still to be made, which no pick before them
    // depends on: the replay has them from its start.
    for (const PickSwap& swap : journal.trades()) settings.swaps.push_back(swap);
    run_ = std::make_unique<DraftRun>(league, players, std::move(settings), *quiet_, progress,
                                      picks_.get(), files);
    run_->resumeFrom(std::move(leagueBefore), journal.profiles);
    const DraftJournal::Answers answers = journal.answers();
    given_ = answers.given;
    undone_ = answers.undone;
}

DraftSession::~DraftSession() = default;

std::string DraftSession::takeBackText(const char* verb, const JournalAnswer& answer,
                                       int player) const {
    std::string team = run_->teamName(answer.team);
    team.erase(team.find_last_not_of(' ') + 1);
    std::string text =
        std::string(verb) + " " + team + (team.ends_with('s') ? "'" : "'s") + " pick";
    if (const PlayerRecord* record = run_->pool().playerRecord(player)) {
        const std::string first = shownFirstName(*record);
        text += " of ";
        if (!first.empty()) text += first.substr(0, 1) + ". ";
        text += shownLastName(*record);
    }
    return text + " (round " + std::to_string(answer.round) + ")";
}

void DraftSession::record(const JournalEvent& event) { recordLine(journalLine(event), true); }

void DraftSession::trade(const PickSwap& swap) {
    // Tried on a copy of the settings first, so a table that cannot have
    // it leaves the journal as it was.
    DraftSettings tried = run_->settings();
    tried.swaps.push_back(swap);
    PickTable::make(tried);
    JournalEvent event{JournalEvent::Kind::Trade, {}, 0, 0, swap};
    record(event);
    run_->addSwap(swap);
}

void DraftSession::recordSeat(int team, long uid) {
    record({JournalEvent::Kind::Seat, {}, team, static_cast<int>(uid)});
}

void DraftSession::recordLine(const std::string& line, bool mayWait) {
    try {
        if (mayWait && moreComing_ && moreComing_())
            journalFile_->appendUnflushed(line);
        else
            journalFile_->append(line);
    } catch (const FileError& error) {
        throw DraftStopped(error, leagueUnchanged(run_->backupPath()));
    }
}

void DraftSession::flushJournal() {
    if (!journalFile_ || !journalFile_->isOpen()) return;
    try {
        journalFile_->flush();
    } catch (const FileError& error) {
        throw DraftStopped(error, leagueUnchanged(run_->backupPath()));
    }
}

void DraftSession::prepare() {
    // The journal is one more file the draft writes: refused with the others,
    // before anything is written.
    try {
        checkReplaceable(journalPath_, LinkPolicy::Replace);
    } catch (const FileError& error) {
        throw DraftRefused(DraftRefused::Reason::OutputUnwritable,
                           "The Draft Cannot Write " + error.path() + " : " + error.reason());
    }
    // What a commit killed before its end left beside these files goes; the
    // caller holds the league's lock, so no other draft of it is writing.
    std::vector<std::string> others = otherOutputs_;
    others.push_back(journalPath_);
    removeDraftTemporaries(*run_, std::move(others), files_);
    run_->prepare();
    // The journal is written only once the draft has passed its checks.
    try {
        if (!resumed_) {
            journal_.leagueFingerprint = fingerprintOf(run_->leagueBefore());
            journal_.playersFingerprint = fingerprintOf(readWholeFile(run_->playerPath()));
            journal_.profiles.assign(static_cast<std::size_t>(run_->teamCount()) + 1,
                                     DraftProfile{});
            for (int t = 1; t <= run_->teamCount(); ++t)
                journal_.profiles[static_cast<std::size_t>(t)] = run_->profile(t);
            FileCommit commit(files_);
            commit.stage(journalPath_, journalHeader(journal_), LinkPolicy::Replace);
            commit.commit();
        }
        journalFile_ = std::make_unique<AppendFile>();
        journalFile_->open(journalPath_, files_);
    } catch (const FileError& error) {
        throw DraftStopped(error, leagueUnchanged(run_->backupPath()));
    }
    if (!given_.empty()) quiet_->mute();
}

DraftOutcome DraftSession::runRounds() {
    while (true) {
        DraftOutcome outcome;
        try {
            outcome = run_->runRounds();
        } catch (const DraftRefused& refused) {
            // Not one pick: the draft is over with the league as it was, and
            // its journal describes nothing to resume.
            if (refused.reason() == DraftRefused::Reason::NoPickPossible) {
                journalFile_->close();
                removeFile(journalPath_, files_);
            }
            throw;
        }
        if (outcome == DraftOutcome::Completed && replayed_ < given_.size())
            throw unfit("It Holds Answers For Turns After This Draft's Last");
        if (outcome != DraftOutcome::Undo) {
            quiet_->unmute();
            return outcome;
        }
        record({JournalEvent::Kind::Undo, {}});
        undone_.push_back(given_.back());
        given_.pop_back();
        run_->restart();
        replayed_ = 0;
        quiet_->mute();
    }
}

void DraftSession::finish() {
    // Said before the commit, so that a league found holding this end is
    // known for the draft's own, complete, whatever stopped the program
    // before the journal was removed.
    recordLine(journalEndLine(fingerprintOf(run_->leagueImage().bytes())));
    run_->finish();
    journalFile_->close();
    try {
        removeFile(journalPath_, files_);
    } catch (const FileError& error) {
        throw DraftStopped(error, leagueHoldsTheDraft(run_->backupPath()));
    }
}

}  // namespace zandrel
