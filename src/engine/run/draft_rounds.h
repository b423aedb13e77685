#pragma once
// The turns of a draft: each team in the pick table's order chooses, by its
// profile or through the pick source, and the pick goes into the list (which
// the reports are written from) and the team's roster slot.
#include <cstdint>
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
#include "engine/run/draft_outputs.h"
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

    // Before start(): each pick is kept only as the draft's files need it,
    // in a few bytes rather than as a DraftPick with its texts: picks() stays
    // empty, and filed() makes what the files show of each pick again from
    // what was kept (a draft whose picks nobody reads but its files). A
    // computer's pick is shown to the observer without its reason then.
    void keepPicksOnlyForFiles() { filedOnly_ = true; }
    bool picksOnlyForFiles() const { return filedOnly_; }
    // Before start(), in memory: a computer's pick is made without counting
    // what it passed over, and a pick holds only who took whom where (team,
    // round, player, number, place in the round, slot, swap, keeper): no
    // texts, no record, ratings or years, rank 0 and score 0 but a keeper's
    // or a human's (a mock draft, which tallies only that).
    void keepOnlyWhoTookWhom() { bare_ = true; }

    // The decision model on the evaluation, every team's needs full, and no
    // pick made. In memory, no reason, name or report line is made for a
    // computer's pick.
    void start(int rounds, bool inMemory);
    TurnEnd takeTurn(const TablePick& at);

    const DecisionModel& decisions() const { return *decisions_; }
    const std::vector<DraftPick>& picks() const { return picks_; }
    // The picks as the draft's files are written from them, either way they
    // are kept. Pick i is made into one scratch pick that the next call
    // overwrites when only filed: one reader at a time.
    FiledPicks filed() const;
    int picksMade() const { return picksMade_; }
    // How many of the picks, from the first, have their PICKS.TXT line: each
    // once it has been reported to the observer, none in memory.
    std::size_t reportLines() const { return reportLines_; }
    const DraftTurn* turnInProgress() const { return turnOpen_ ? &currentTurn_ : nullptr; }

  private:
    // How a pick's reason is made: from its PickReason, as a computer's pick
    // has it, or given as it is (a keeper, a human's pick).
    enum class ReasonMade : std::uint8_t { Profile, Varied, Given };

    // What the draft's files need of a pick besides what the run holds (the
    // team names, the pool's records, the seed; its number is its place in
    // the list): whom it took, where, and why, from which its reason is made
    // again.
    struct FiledPick {
        std::int32_t player = 0;
        std::int32_t rank = 0;
        float score = 0.0f;
        std::int32_t taken = 0;
        std::int32_t filled = 0;
        std::int32_t noPosition = 0;
        // Given: the reason's index in givenReasons_; otherwise where the
        // labels of the filled positions passed over begin in filledLabels_.
        std::uint32_t text = 0;
        std::uint16_t filledCount = 0;  // how many labels
        std::int16_t team = 0;
        std::int16_t round = 0;
        ReasonMade made = ReasonMade::Given;
        bool humanOwned = false;
        bool ownNeedsFilled = false;
    };

    void recordPick(const TablePick& at, int player, const PickReason& why, std::string reason,
                    ReasonMade made);
    void writeSlot(int team, int slot, int player);
    void fileAway(const DraftPick& pick, const PickReason& why, std::string& reason,
                  ReasonMade made);
    const DraftPick& filedPick(std::size_t i) const;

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
    bool filedOnly_ = false;
    bool bare_ = false;
    std::vector<FiledPick> filed_;
    std::vector<std::string> givenReasons_;
    // Each label as its length in one byte and its characters.
    std::string filledLabels_;
    mutable DraftPick scratch_;  // filedPick's
    std::string statusText_;     // the last pick's status line, its room kept
    int picksMade_ = 0;
    std::size_t reportLines_ = 0;
    DraftTurn currentTurn_;  // filled in place: its texts keep their room from turn to turn
    bool turnOpen_ = false;
};

}  // namespace zandrel
