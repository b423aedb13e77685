#pragma once
// How a human-owned team's pick is asked for. The Player Evaluation screen
// implements it by running its own modal loop inside choosePick; tests use a
// scripted source. The run is suspended for the length of the call.
#include <array>
#include <string>

#include "engine/pool/draft_pool.h"
#include "engine/room/pick_queue.h"
#include "league/team_record.h"
#include "profiles/draft_profile.h"

namespace zandrel {

class DraftRun;
class EvaluationImage;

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
    // The team's NeedCount by category 1..10 (index category - 1).
    std::array<int, 10> needs{};
    // This turn's number over the whole draft, and the turns of other teams
    // before this team's next one (-1 in the last round).
    int pickNumber = 0;
    int picksUntilNext = -1;
    // Every team's ranked block (the team's scores: its own profile's,
    // youth included), and the draft asking, for what is worked out from
    // the whole draft (null when a screen is shown on its own).
    const EvaluationImage* blocks = nullptr;
    const DraftRun* run = nullptr;
    // The teams' queues of marked players (null: the screen offers none).
    QueueKeeper* queue = nullptr;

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
    // The pick's reason when the source gives its own (a queue pick).
    std::string reason;

    static PickAnswer followProfile() { return {}; }
    static PickAnswer choose(int player) {
        PickAnswer a;
        a.chosenPlayer = player;
        return a;
    }
    static PickAnswer quitDraft() {
        PickAnswer a;
        a.quit = true;
        return a;
    }
    static PickAnswer undoPick() {
        PickAnswer a;
        a.undo = true;
        return a;
    }
    static PickAnswer redoPick() {
        PickAnswer a;
        a.redo = true;
        return a;
    }
};

class PickSource {
  public:
    virtual ~PickSource() = default;
    // A chosen player must be in the pool and not yet drafted.
    virtual PickAnswer choosePick(const HumanTurn& turn) = 0;
};

}  // namespace zandrel
