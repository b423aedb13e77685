#pragma once
// How a human-owned team's pick is asked for. The Player Evaluation screen
// implements it by running its own modal loop inside choosePick; tests use a
// scripted source. The run is suspended for the length of the call.
#include <array>
#include <string>
#include <variant>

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
    bool needsFilled = false;                      // NeedsFilled
    int recommendedPlayer = 0;                     // RecommendedPlayer: never 0 (no pick, no turn)
    std::string recommendationReason;              // why the profile takes him, one sentence
    const DraftProfile* currentProfile = nullptr;  // CurrentProfile
    // The categories 1..10 (index category - 1) the team may take a player
    // of now: those it still needs, all of them once its needs are filled.
    std::array<bool, 10> openCategories{};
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
    QueueEditor* queue = nullptr;

    bool mayTake(int category) const {
        return category >= 1 && category <= 10 && openCategories[category - 1];
    }
};

// What a pick source answers, one of: take the recommendation, take a
// chosen player (with the source's own reason, or none), end the draft at
// once (a quit), take back the last human answer (and every pick after
// it), or give the last one taken back again. A draft session turns the
// last two into a replay; a plain run passes them to its caller.
class PickAnswer {
  public:
    PickAnswer() = default;  // the recommendation

    static PickAnswer followProfile() { return {}; }
    // Player 0 takes the recommendation.
    static PickAnswer choose(int player, std::string reason = {}) {
        PickAnswer a;
        if (player != 0) a.state_ = Chosen{player, std::move(reason)};
        return a;
    }
    static PickAnswer quitDraft() { return PickAnswer(Quit{}); }
    static PickAnswer undoPick() { return PickAnswer(Undo{}); }
    static PickAnswer redoPick() { return PickAnswer(Redo{}); }
    // The pick clock ran out: the team's first available queued player is
    // taken, else the recommendation (a draft session resolves which).
    static PickAnswer timerPick() { return PickAnswer(Timer{}); }

    // ChosenPlayer: 0 unless a player was chosen.
    int chosenPlayer() const {
        const Chosen* chosen = std::get_if<Chosen>(&state_);
        return chosen == nullptr ? 0 : chosen->player;
    }
    // The chosen player's reason as the source gives it ("" for none).
    const std::string& reason() const {
        static const std::string none;
        const Chosen* chosen = std::get_if<Chosen>(&state_);
        return chosen == nullptr ? none : chosen->reason;
    }
    bool quit() const { return std::holds_alternative<Quit>(state_); }
    bool undo() const { return std::holds_alternative<Undo>(state_); }
    bool redo() const { return std::holds_alternative<Redo>(state_); }
    bool timer() const { return std::holds_alternative<Timer>(state_); }

  private:
    struct Follow {};
    struct Chosen {
        int player = 0;
        std::string reason;
    };
    struct Quit {};
    struct Undo {};
    struct Redo {};
    struct Timer {};
    using State = std::variant<Follow, Chosen, Quit, Undo, Redo, Timer>;
    explicit PickAnswer(State state) : state_(std::move(state)) {}

    State state_;
};

class PickSource {
  public:
    virtual ~PickSource() = default;
    // A chosen player must be in the pool and not yet drafted.
    virtual PickAnswer choosePick(const HumanTurn& turn) = 0;
};

}  // namespace zandrel
