#pragma once
// One draft from start to end, without any window. The Draft window runs the
// steps in the order of its start sequence:
//
//     DraftRun run(app.league, app.players, settings, observer, gauge, &evalScreen);
//     if (run.hasHumanOwner()) loadEvalForm();
//     run.prepare();                 // DraftRefused: show what(), nothing has changed
//     if (run.runRounds() == DraftOutcome::Quit) endProgram();
//     run.orderRosters();
//     showMessage(run.completionMessage());
//     run.finish();                  // files closed, the .EVF deleted
//
// run() does the same without the message. Any FileError thrown once the
// league file is first written (the rosters emptied, after the .BAK copy)
// ends the draft as "&Quit" does:
// every file is closed as it stands, the picks made so far stay in the league
// file and the report, the evaluation file stays on disk; the caller shows the
// error. The league and player files handed in are closed by finish() and by
// such an end; they are not closed when the draft is refused.
#include <memory>
#include <string>
#include <vector>

#include "engine/decision_model.h"
#include "engine/draft_observer.h"
#include "engine/draft_pool.h"
#include "engine/draft_settings.h"
#include "engine/evaluation_file.h"
#include "engine/pick_report.h"
#include "engine/pick_source.h"
#include "files/progress.h"
#include "league/league_file.h"
#include "league/player_file.h"
#include "profiles/draft_profile.h"

enum class DraftOutcome {
    Completed,  // all rounds made
    Quit,       // a human's "&Quit": files closed as they stand
};

class DraftRun {
  public:
    static constexpr int kRounds = 45;

    // The league and player files must be open; the settings hold DraftInfo
    // for teams 1..N (entry 0 unused) with draft positions 1..N each used
    // once (std::invalid_argument otherwise). pickSource may be null when no
    // team is human-owned. The references must outlive the run.
    DraftRun(LeagueFile& league, PlayerFile& players, DraftSettings settings,
             DraftObserver& observer, ProgressSink& progress, PickSource* pickSource = nullptr);
    ~DraftRun();
    DraftRun(const DraftRun&) = delete;
    DraftRun& operator=(const DraftRun&) = delete;

    bool hasHumanOwner() const { return hasHuman_; }

    // Loads every team's profile, reads the pool and checks it, copies the
    // league file to its .BAK, empties the rosters, evaluates the pool for
    // every team into the evaluation file, sets the needs and rebuilds
    // DraftOrder. Throws DraftRefused, before any write, for an unreadable
    // profile, a roster naming a missing player record, or a pool smaller
    // than 45 players per team.
    void prepare();

    // Creates PICKS.TXT and runs the 45 rounds, standard or snake.
    DraftOutcome runRounds();

    // Orders slots 1..34 of every team by position; the pool is released first.
    void orderRosters();

    // "Draft Complete - ..." and, on a second line, the name of the .BAK copy.
    std::string completionMessage() const;

    // Closes every file and deletes the evaluation file.
    void finish();

    // prepare, runRounds, orderRosters and finish in turn.
    DraftOutcome run();

    int teamCount() const { return teamCount_; }
    const std::string& teamName(int t) const { return teamNames_.at(static_cast<std::size_t>(t)); }
    const DraftProfile& profile(int t) const { return profiles_.at(static_cast<std::size_t>(t)); }
    // DraftOrder(1..N): the team at each draft position, once prepared.
    const std::vector<int>& draftOrder() const { return draftOrder_; }
    const DraftPool& pool() const { return pool_; }
    const DecisionModel& decisions() const { return *decisions_; }
    int picksMade() const { return picksMade_; }
    const std::string& backupPath() const { return backupPath_; }
    const std::string& evaluationPath() const { return evaluationPath_; }
    std::string reportPath() const;

  private:
    enum class Stage { Idle, Prepared, RoundsDone, Ordered, Ended };

    void loadProfiles();
    void takeTurn(int team, int round, bool& quit);
    void recordPick(int team, int round, int player);
    void writeRoster(int team);
    void closeAll();
    template <typename Step>
    auto guarded(Step step);

    LeagueFile& league_;
    PlayerFile& players_;
    DraftSettings settings_;
    DraftObserver& observer_;
    ProgressSink& progress_;
    PickSource* pickSource_;

    int teamCount_ = 0;
    bool hasHuman_ = false;
    Stage stage_ = Stage::Idle;
    std::vector<std::string> teamNames_;  // TeamName(1..N)
    std::vector<DraftProfile> profiles_;  // by team, 1..N
    std::vector<int> draftOrder_;         // DraftOrder(1..N)
    DraftPool pool_;
    EvaluationFile evaluation_;
    PickReport report_;
    std::unique_ptr<DecisionModel> decisions_;
    // The team records as last written: the run is the league file's only
    // writer, so a pick changes this copy and writes it back whole.
    std::vector<TeamRecord> rosters_;
    // By team: the other teams whose records share bytes with its record.
    // Tags may stand closer than a record's length, and a write must then
    // show in the neighbour's copy, as it would when read back from disk.
    std::vector<std::vector<int>> overlapping_;
    std::string backupPath_;
    std::string evaluationPath_;
    int picksMade_ = 0;
};
