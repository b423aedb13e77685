#pragma once
// One draft from start to end, without any window. The Draft window runs the
// steps in the order of its start sequence:
//
//     DraftRun run(app.league, app.players, settings, observer, gauge, &evalScreen);
//     run.prepare();                 // DraftRefused: show what(), nothing has changed
//     if (run.runRounds() == DraftOutcome::Quit) endProgram();
//     run.orderRosters();
//     run.finish();                  // the league and PICKS.TXT written
//     showMessage(run.completionMessage());
//
// run() does the same without the message.
//
// The draft works on images in memory: the league file's bytes, every team's
// evaluation block and the report. Every read and write of a team record goes
// to the league image in the rules' order, so records that share bytes see
// each other's changes as they would on disk. Files are written whole, each
// through a new file renamed over the old one, at three moments only:
//   - prepare(), once every check has passed: the league before the draft is
//     saved as its .BAK (an older, different .BAK is kept under a numbered
//     name);
//   - finish(): PICKS.TXT and PICKS.CSV, then the league; a leftover
//     evaluation file goes;
//   - a human's quit inside runRounds(): the evaluation file, PICKS.TXT,
//     PICKS.CSV and the league with the picks made so far, as the program
//     always left them (PICKS.CSV aside, which is new).
// So the league file is either as it was or holds the whole draft (or, after
// a quit, the picks so far). A write that fails throws DraftStopped, which
// says what the files hold; every file the run opened is closed then, as after
// finish() and a quit. The league and player files handed in stay open when
// the draft is refused.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/decisions/decision_model.h"
#include "engine/draft/draft_observer.h"
#include "engine/draft/draft_settings.h"
#include "engine/evaluation/evaluation_image.h"
#include "engine/outputs/pick_report.h"
#include "engine/picks/pick_table.h"
#include "engine/pool/draft_pool.h"
#include "engine/room/pick_source.h"
#include "engine/run/draft_inputs.h"
#include "engine/run/draft_outputs.h"
#include "engine/run/draft_rounds.h"
#include "files/file_ops.h"
#include "league/league_file.h"
#include "league/league_image.h"
#include "league/player_file.h"
#include "profiles/draft_profile.h"
#include "progress/progress_sink.h"

namespace zandrel {

enum class DraftOutcome {
    Completed,  // all rounds made
    Quit,       // a human quit the draft: the picks so far written, files closed
    Undo,       // a human asked to take back the last answer: nothing written
};

class DraftRun {
  public:
    static constexpr int kRounds = 45;

    // The league and player files must be open; the settings hold DraftInfo
    // for teams 1..N (entry 0 unused) with draft positions 1..N each used
    // once (std::invalid_argument otherwise). pickSource may be null when no
    // team is human-owned. The references must outlive the run. The observer
    // is handed the run last (draftStarted), and told draftEnded as the run
    // goes.
    DraftRun(LeagueFile& league, PlayerFile& players, DraftSettings settings,
             DraftObserver& observer, ProgressSink& progress, PickSource* pickSource = nullptr,
             FileOps& files = systemFileOps());
    ~DraftRun();
    DraftRun(const DraftRun&) = delete;
    DraftRun& operator=(const DraftRun&) = delete;

    bool hasHumanOwner() const { return inputs_.hasHuman(); }

    // For a resumed draft, before prepare(): the league before the draft and
    // the teams' profiles as the draft began with them, instead of what the
    // league and profile files hold now.
    void resumeFrom(std::string leagueBefore, std::vector<DraftProfile> profiles);
    // Before prepare(): a draft that writes no file at all and makes none of
    // the texts that go into one (a mock draft, with no human team): no
    // output is checked, no backup made, no reason, name or report line
    // written for a pick, and finish() only ends it.
    void keepInMemory() { inMemory_ = true; }
    // Before prepare(), kept in memory: each pick holds only who took whom
    // where (team, round, player, number, place in the round, slot, swap,
    // keeper) and a computer's pick counts nothing it passed over, so the
    // picks' rank, score, record and texts are not to be read (a mock draft,
    // which tallies only where each player went). The picks are the same.
    void keepOnlyWhoTookWhom();
    // Before prepare(): a draft that writes no file and checks none, but
    // makes every pick's texts as the drafting program does (a watcher's
    // replay of another program's draft from its journal). A quit or the
    // end of the rounds writes nothing either; finish() only ends it.
    void watchOnly() { watchOnly_ = true; }
    // Before prepare(): a draft whose picks nobody reads but its own files
    // (a shell draft with no export): each pick is kept in a few bytes, its
    // texts made again as PICKS.TXT and PICKS.CSV are written, instead of
    // as a DraftPick; picks() may not be called then. Every pick is still
    // reported to the observer as it is made, a computer's without its
    // reason (made once, as the files are written).
    void keepPicksOnlyForFiles();
    // Before prepare(): the drafted league is written to `path` instead of
    // over the league, which is only read and gets no backup (a mock draft
    // into a folder of its own).
    void writeLeagueTo(std::string path);
    // Before finish(): files that the draft's last commit writes too, before
    // the league, so that the league holds the draft only once they are
    // written. `make` is called once the rosters are ordered.
    void alsoWrite(std::function<std::vector<DraftOutput>()> make) {
        outputs_.alsoWrite(std::move(make));
    }
    // A swap of two picks still to be made, from now on (a trade in a draft
    // room): the pick table follows it. PickTableError when the table
    // cannot have it, with nothing changed.
    void addSwap(const PickSwap& swap);
    // Back to the moment after prepare(), before the first pick, so the
    // rounds can run again (a replay): nothing is read or written.
    void restart();
    // A draft kept in memory, once prepared and until its rosters are
    // ordered: back to the moment after prepare() with another seed of the
    // variance, the pool evaluated again from the order it was built in (a
    // mock draft's next run). Nothing is read or written, and what the run
    // holds is reused.
    void reseed(std::uint64_t seed);

    // Loads every team's profile, reads the league into memory and builds the
    // pool there (the rosters emptied in the image), checks the pool and that
    // every file the draft writes can be replaced, then saves the .BAK,
    // evaluates the pool for every team, sets the needs and rebuilds
    // DraftOrder and the pick table. Throws DraftRefused, with every file as
    // it was, for an unreadable profile, a pick table, swap or keeper that
    // cannot be, a roster naming a missing player record, a pool
    // smaller than 45 players per team, or an output that cannot be written;
    // DraftStopped when the .BAK cannot be written.
    void prepare();

    // Runs the 45 rounds over the pick table. Throws DraftRefused
    // (NoPickPossible) when not one pick could be made. Returns Undo, with
    // the run stopped at that human turn, when the pick source asks to
    // undo; restart() then allows the rounds to run again.
    DraftOutcome runRounds();

    // Orders slots 1..34 of every team by position; the pool is released first.
    void orderRosters();

    // "Draft Complete - ...", PICKS.CSV on a second line and, on a third,
    // the name of the .BAK copy.
    std::string completionMessage() const;

    // Writes PICKS.TXT, PICKS.CSV and the league, removes an evaluation file left by an
    // earlier quit, and closes every file.
    void finish();

    // prepare, runRounds, orderRosters and finish in turn.
    DraftOutcome run();

    int teamCount() const { return inputs_.teamCount(); }
    const std::string& teamName(int t) const { return inputs_.teamName(t); }
    const DraftProfile& profile(int t) const { return inputs_.profile(t); }
    // DraftOrder(1..N): the team at each draft position, once prepared.
    const std::vector<int>& draftOrder() const { return inputs_.draftOrder(); }
    // Who makes each pick, once prepared.
    const PickTable& pickTable() const { return inputs_.pickTable(); }
    const DraftPool& pool() const { return inputs_.pool(); }
    const DecisionModel& decisions() const { return rounds_.decisions(); }
    // The league as the draft holds it now.
    const LeagueImage& leagueImage() const { return image_; }
    const EvaluationImage& evaluation() const { return evaluation_; }
    // PICKS.TXT as the draft would write it now.
    std::string reportText() const { return pickReportText(rounds_.filed()); }
    // Every pick so far, in draft order, with its rank, score and reason.
    const std::vector<DraftPick>& picks() const;
    const DraftSettings& settings() const { return settings_; }
    int picksMade() const { return rounds_.picksMade(); }
    // The turn being taken (a human's pick being asked for, a pick being
    // shown), null between turns.
    const DraftTurn* turnInProgress() const { return rounds_.turnInProgress(); }
    const std::string& leaguePath() const { return outputs_.paths().league; }
    const std::string& playerPath() const { return outputs_.paths().player; }
    // The league's bytes before the draft, once prepared.
    const std::string& leagueBefore() const { return inputs_.leagueBefore(); }
    const std::string& backupPath() const { return outputs_.paths().backup; }
    // Where an earlier backup that differed was kept by this draft's prepare
    // (empty when none was).
    const std::string& keptBackupPath() const { return outputs_.paths().keptBackup; }
    const std::string& evaluationPath() const { return outputs_.paths().evaluation; }
    const std::string& reportPath() const { return outputs_.paths().report; }
    const std::string& csvPath() const { return outputs_.paths().csv; }

  private:
    enum class Stage { Idle, Prepared, Running, RoundsDone, Ordered, Ended };

    // Every team's pass over the pool, the keepers taken and the decision
    // model started on the passes.
    void evaluate();
    // Writes the staged files, the league last; DraftStopped on failure.
    void commit(bool withEvaluation);

    DraftSettings settings_;
    DraftObserver& observer_;
    ProgressSink& progress_;
    FileOps& files_;
    Stage stage_ = Stage::Idle;
    bool inMemory_ = false;
    bool watchOnly_ = false;
    // The league as the draft holds it, and every team's ranked block.
    LeagueImage image_;
    EvaluationImage evaluation_;
    DraftInputs inputs_;
    DraftOutputs outputs_;
    DraftRounds rounds_;
};

}  // namespace zandrel
