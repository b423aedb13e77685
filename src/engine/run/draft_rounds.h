#pragma once
// The turns of a draft: each team in the pick table's order chooses, by its
// profile or through the pick source, and the pick goes into the list (which
// the reports are written from) and the team's roster slot.
#include <memory>
#include <string>
#include <vector>

#include "engine/decisions/decision_model.h"
#include "engine/draft/draft_observer.h"
#include "engine/draft/draft_settings.h"
#include "engine/evaluation/evaluation_image.h"
#include "engine/picks/pick_table.h"
#include "engine/room/pick_source.h"
#include "engine/run/draft_inputs.h"
#include "league/league_image.h"

namespace zandrel {

class DraftRun;

class DraftRounds {
  public:
    // What a turn came to.
    enum class TurnEnd {
        Picked,  // a player was drafted
        Passed,  // nobody the team may take is left
        Quit,    // the human quit the draft
        Undo,    // the human asked to take back the last answer
    };

    // Every reference must outlive the rounds; `run` is handed to the pick
    // source with each human turn.
    DraftRounds(const DraftSettings& settings, DraftInputs& inputs, LeagueImage& league,
                const EvaluationImage& evaluation, DraftObserver& observer, PickSource* pickSource,
                const DraftRun& run);

    // The decision model on the evaluation, every team's needs full, and no
    // pick made. In memory, no reason, name or report line is made for a
    // computer's pick.
    void start(int rounds, bool inMemory);
    TurnEnd takeTurn(const TablePick& at);

    const DecisionModel& decisions() const { return *decisions_; }
    const std::vector<DraftPick>& picks() const { return picks_; }
    int picksMade() const { return picksMade_; }
    // How many of the picks, from the first, have their PICKS.TXT line: each
    // once it has been reported to the observer, none in memory.
    std::size_t reportLines() const { return reportLines_; }
    const DraftTurn* turnInProgress() const { return turnOpen_ ? &currentTurn_ : nullptr; }

  private:
    void recordPick(const TablePick& at, int player, const PickReason& why, std::string reason);

    const DraftSettings& settings_;
    DraftInputs& inputs_;
    LeagueImage& league_;
    const EvaluationImage& evaluation_;
    DraftObserver& observer_;
    PickSource* pickSource_;
    const DraftRun& run_;

    int rounds_ = 0;
    bool inMemory_ = false;
    std::unique_ptr<DecisionModel> decisions_;
    std::vector<DraftPick> picks_;
    std::string statusText_;  // the last pick's status line, its room kept
    int picksMade_ = 0;
    std::size_t reportLines_ = 0;
    DraftTurn currentTurn_;  // filled in place: its texts keep their room from turn to turn
    bool turnOpen_ = false;
};

}  // namespace zandrel
