#include "engine/run/journal_replay.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "engine/journal/draft_journal.h"
#include "engine/journal/journal_pick_answer.h"
#include "files/binary_file.h"
#include "files/file_error.h"
#include "files/fingerprint.h"
#include "league/league_siblings.h"

namespace zandrel {

namespace {

// Far more than the journal of any draft: 28 teams' answers, undos, redos
// and queue lines many times over.
constexpr std::size_t kMostJournalBytes = std::size_t(16) << 20;

}  // namespace

// The journal's answers in turn, then a stop at the first turn with none:
// the run ends there as at an undo, with nothing written.
class JournalReplay::Answers : public PickSource {
  public:
    void set(std::vector<JournalAnswer> given) {
        given_ = std::move(given);
        next_ = 0;
        waiting_ = WaitingTurn{};
    }
    bool allGiven() const { return next_ == given_.size(); }
    const WaitingTurn& waiting() const { return waiting_; }

    PickAnswer choosePick(const HumanTurn& turn) override {
        if (next_ == given_.size()) {
            waiting_ = WaitingTurn{turn.evalTeam, turn.round, turn.pickNumber, turn.picksUntilNext};
            return PickAnswer::undoPick();
        }
        const JournalAnswer& a = given_[next_++];
        if (a.round != turn.round || a.team != turn.evalTeam)
            throw std::runtime_error(
                "The journal's answer of round " + std::to_string(a.round) + " for team " +
                std::to_string(a.team) + " comes where the draft asks team " +
                std::to_string(turn.evalTeam) + " in round " + std::to_string(turn.round));
        if (a.player != 0 &&
            (!turn.pool->taken.contains(a.player) || turn.pool->taken.isTaken(a.player)))
            throw std::runtime_error("The journal's answer of round " + std::to_string(a.round) +
                                     " names player " + std::to_string(a.player) +
                                     ", who is not available");
        return journalPickAnswer(a, turn);
    }

  private:
    std::vector<JournalAnswer> given_;
    std::size_t next_ = 0;
    WaitingTurn waiting_;
};

JournalReplay::JournalReplay(std::string leaguePath)
    : leaguePath_(std::move(leaguePath)),
      journalPath_(journalPathFor(leaguePath_)),
      answers_(std::make_unique<Answers>()) {}

JournalReplay::~JournalReplay() {
    run_.reset();
    if (journalFd_ >= 0) ::close(journalFd_);
}

bool JournalReplay::refresh() {
    // A journal at the path that is not the one held: a draft started (or
    // started over) since the last look.
    struct stat at {};
    const bool there = ::stat(journalPath_.c_str(), &at) == 0 && S_ISREG(at.st_mode);
    if (there && (journalFd_ < 0 || at.st_dev != heldDevice_ || at.st_ino != heldInode_)) {
        const int fd = ::open(journalPath_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd >= 0) {
            if (journalFd_ >= 0) ::close(journalFd_);
            journalFd_ = fd;
            heldDevice_ = static_cast<std::uint64_t>(at.st_dev);
            heldInode_ = static_cast<std::uint64_t>(at.st_ino);
        }
    }
    Stamp now;
    struct stat st {};
    if (journalFd_ >= 0 && ::fstat(journalFd_, &st) == 0) {
        now = Stamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                    static_cast<std::uint64_t>(st.st_size),
                    static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    }
    const bool seen = there;
    if (now == stamp_ && seen == journalSeen_) return false;
    const bool grew = !(now == stamp_);
    stamp_ = now;
    journalSeen_ = seen;
    if (grew && journalFd_ >= 0) replay();
    if (!seen && journalFd_ >= 0) {
        ::close(journalFd_);
        journalFd_ = -1;
        stamp_ = Stamp{};
    }
    return true;
}

void JournalReplay::replay() {
    std::string text;
    char buffer[65536];
    off_t offset = 0;
    while (true) {
        const ssize_t n = ::pread(journalFd_, buffer, sizeof buffer, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            problem_ = "The journal cannot be read : " + journalPath_;
            return;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        offset += n;
        if (text.size() > kMostJournalBytes) {
            problem_ = "The journal is too large : " + journalPath_;
            return;
        }
    }
    DraftJournal journal;
    try {
        journal = parseJournal(text);
    } catch (const JournalUnreadable& error) {
        // A journal being made (its header not yet on disk) reads as
        // garbled for a moment: the next look tells.
        problem_ = "The journal cannot be read : " + std::string(error.what());
        return;
    }
    undos_ = 0;
    redos_ = 0;
    for (const JournalEvent& event : journal.events) {
        if (event.kind == JournalEvent::Kind::Undo) ++undos_;
        if (event.kind == JournalEvent::Kind::Redo) ++redos_;
    }
    try {
        // A trade in a room changes the pick table: the draft is made again
        // with it, its swaps after the settings' own, as a resume makes it.
        std::string header = journalHeader(journal);
        for (const JournalEvent& event : journal.events)
            if (event.kind == JournalEvent::Kind::Trade) header += journalLine(event);
        if (run_ == nullptr || header != header_ || complete_) {
            // The league before the draft: the league itself while the draft
            // runs, its backup once a quit or the draft's end rewrote it.
            std::string before = readWholeFile(leaguePath_);
            if (fingerprintOf(before) != journal.leagueFingerprint) {
                const std::string backup = backupPathFor(leaguePath_);
                before = fileExists(backup) ? readWholeFile(backup) : std::string();
                if (fingerprintOf(before) != journal.leagueFingerprint) {
                    problem_ = "The league before this draft is no longer there";
                    return;
                }
            }
            const std::string playerPath = playerFilePathFor(leaguePath_);
            if (fingerprintOf(readWholeFile(playerPath)) != journal.playersFingerprint) {
                problem_ = "The player file has changed since this draft began";
                return;
            }
            run_.reset();
            header_.clear();
            league_ = std::make_unique<LeagueFile>();
            league_->openReadOnly(leaguePath_, progress_, 0);
            players_ = std::make_unique<PlayerFile>();
            players_->open(playerPath);
            DraftSettings settings = journal.settings;
            for (const PickSwap& swap : journal.trades()) settings.swaps.push_back(swap);
            settings.workingDirectory = std::filesystem::path(leaguePath_).parent_path().string();
            run_ = std::make_unique<DraftRun>(*league_, *players_, std::move(settings), observer_,
                                              progress_, answers_.get());
            run_->resumeFrom(std::move(before), journal.profiles);
            run_->watchOnly();
            run_->prepare();
            header_ = header;
            ++draftsBuilt_;
        } else {
            run_->restart();
        }
        answers_->set(journal.answers().given);
        complete_ = false;
        const DraftOutcome outcome = run_->runRounds();
        if (outcome == DraftOutcome::Completed && !answers_->allGiven())
            throw std::runtime_error("The journal holds answers for turns after the draft's last");
        complete_ = outcome == DraftOutcome::Completed;
        waiting_ = complete_ ? WaitingTurn{} : answers_->waiting();
        problem_.clear();
    } catch (const std::exception& error) {
        // Refused by the draft (a profile, a table), a file that cannot be
        // read, a journal that does not fit: said, and looked at again at
        // the next change.
        problem_ = error.what();
        run_.reset();
        header_.clear();
        complete_ = false;
        waiting_ = WaitingTurn{};
    }
}

}  // namespace zandrel
