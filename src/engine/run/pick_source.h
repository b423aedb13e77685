#pragma once
// How a human-owned team's pick is asked for. The Player Evaluation screen
// implements it by running its own modal loop inside choosePick; tests use a
// scripted source. The run is suspended for the length of the call.
#include <array>
#include <string>

#include "engine/pool/draft_pool.h"
#include "league/team_record.h"
#include "profiles/draft_profile.h"

namespace zandrel {

struct HumanTurn {
    int evalTeam = 0;      // EvalTeam: the team being served
    std::string teamName;  // TeamName(EvalTeam)
    int round = 0;
    std::string caption;                           // TeamName + " | Round :" + " " + round
    bool needsFilled = false;                      // NeedsFilled
    int recommendedPlayer = 0;                     // RecommendedPlayer: never 0 (no pick, no turn)
    std::string recommendationReason;              // why the profile takes him, one sentence
    const DraftProfile* currentProfile = nullptr;  // CurrentProfile
    // Position buttons by category 1..10 (index category - 1), as the
    // buttons' Tag texts name them: shown when the team still needs that
    // category, all shown once its needs are filled.
    std::array<bool, 10> categoryButtonVisible{};
    // EvalList (the screen may sort it in place) and TakenTable for the
    // lists; the pool's player records and the team's record as the draft
    // holds it now, for the roster viewer.
    DraftPool* pool = nullptr;
    TeamRecord roster;
    // What a draft session adds: whether an answer can be taken back or given
    // again now, and what the last undo or redo did, one line ("" for none).
    bool canUndo = false;
    bool canRedo = false;
    std::string takeBackStatus;

    bool buttonVisible(int category) const {
        return category >= 1 && category <= 10 && categoryButtonVisible[category - 1];
    }
};

struct PickAnswer {
    int chosenPlayer = 0;  // ChosenPlayer: 0 takes the recommendation
    bool quit = false;     // "&Quit": the draft ends at once
    // Take back the last human answer (and every pick after it), or give
    // the last one taken back again; a draft session turns these into a
    // replay, a plain run passes them to its caller.
    bool undo = false;
    bool redo = false;

    static PickAnswer followProfile() { return {}; }
    static PickAnswer choose(int player) { return {player, false}; }
    static PickAnswer quitDraft() { return {0, true}; }
    static PickAnswer undoPick() { return {0, false, true, false}; }
    static PickAnswer redoPick() { return {0, false, false, true}; }
};

class PickSource {
  public:
    virtual ~PickSource() = default;
    // A chosen player must be in the pool and not yet drafted.
    virtual PickAnswer choosePick(const HumanTurn& turn) = 0;
};

}  // namespace zandrel
