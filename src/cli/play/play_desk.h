#pragma once
// The line draft's desk: what the draft session hears about every pick, and
// what it asks a human-owned team's turn of. At such a turn it shows the
// team's block (needs, recommendation, the five best), then answers requests
// until one of them is an answer the session takes: a pick, follow, undo,
// redo or quit. A request that is not understood, or names a player that
// cannot be taken, is refused and changes nothing.
#include <vector>

#include "cli/play/line_draft.h"
#include "engine/draft/draft_observer.h"
#include "engine/room/pick_source.h"
#include "engine/run/draft_session.h"
#include "protocol/play_protocol.h"

namespace zandrel {

class PlayDesk : public LineDesk {
  public:
    // With quiet, computer picks are only counted.
    PlayDesk(PlayProtocol& protocol, bool quiet) : protocol_(protocol), quiet_(quiet) {}

    void serve(DraftSession& session, const DraftJournal* /*resumed*/) override {
        session_ = &session;
    }

    PickAnswer choosePick(const HumanTurn& turn) override;
    void pickMade(const DraftPick& pick) override;

    void flushCount() override;
    // The input ended, or the output stopped reaching anyone: the draft was
    // quit for that reason rather than asked to.
    bool inputEnded() const { return inputEnded_; }
    bool outputLost() const override { return outputLost_; }
    int lastRound() const override { return lastRound_; }

  private:
    PlayTurn turnOf(const HumanTurn& human) const;
    // The players with this turn's forecast: his chance of being there at
    // the team's next turn.
    void withForecast(std::vector<PlayPlayer>& players) const;
    // A player asked for: the answer that takes him, or nothing when he
    // cannot be taken (said why) or the user said no.
    bool take(const HumanTurn& human, int player, bool ask, PickAnswer& answer);
    // Shows a list and keeps it for the numbers that follow; one of the
    // players a name matches is cut to its first lines.
    void list(std::string what, std::vector<PlayPlayer> players, bool named = false);
    void takeByName(const HumanTurn& human, const std::string& text, bool& done,
                    PickAnswer& answer);
    void showRoster(const PlayRequest& request, int team);
    void showQueue(const HumanTurn& human);
    // Adds a player to the team's queue or drops him from it, then shows it.
    void changeQueue(const HumanTurn& human, const PlayRequest& request);
    // Sets Auto-Pick From Queue or Auto-Draft The Rest for the team's later
    // turns, then shows the queue with them.
    void setSwitch(const HumanTurn& human, const PlayRequest& request);

    PlayProtocol& protocol_;
    bool quiet_;
    DraftSession* session_ = nullptr;
    std::vector<PlayPlayer> lastList_;
    // This turn's forecast, by player record number (empty at the team's
    // last turn).
    std::vector<float> stillAvailable_;
    int uncounted_ = 0;
    int lastCounted_ = 0;
    int lastRound_ = 0;
    bool inputEnded_ = false;
    bool outputLost_ = false;
};

}  // namespace zandrel
