#pragma once
// The players a human-owned team has marked for its later turns, in the
// order marked, and whether its turns take the first of them still
// available without asking ("Auto-Pick From Queue"), and whether its profile
// then takes every turn left that the queue cannot ("Auto-Draft The Rest").
// A draft session keeps
// the queues in its journal, so undo, redo and resume keep them; a pick
// screen changes them through a QueueEditor.
#include <map>
#include <string>
#include <vector>

#include "engine/pool/taken_table.h"

namespace zandrel {

class PickQueue {
  public:
    // Marks the player for the team's queue, or unmarks him when he is in
    // it; true when he is queued now.
    bool toggle(int team, int player);
    bool isQueued(int team, int player) const;
    // The team's queue in the order marked (drafted players stay in it).
    const std::vector<int>& queued(int team) const;
    void setAutoPick(int team, bool on);
    bool autoPick(int team) const;
    void setAutoDraft(int team, bool on);
    bool autoDraft(int team) const;
    // Whether either switch was ever set for the team, on or off: a team
    // that never set them is listed as it was before they existed.
    bool switched(int team) const;

    // The first queued player still available: his place in the queue
    // (1-based) and the queue's length; player 0 when none is.
    struct QueuePick {
        int player = 0;
        int place = 0;
        int count = 0;
    };
    QueuePick firstAvailable(int team, const TakenTable& taken) const;

  private:
    std::map<int, std::vector<int>> queues_;
    std::map<int, bool> autoPick_;
    std::map<int, bool> autoDraft_;
};

// "Queue pick: 2nd of 5 queued".
std::string queuePickReason(int place, int count);

// What a pick screen changes the queues through: a draft session writes
// every change to its journal first.
class QueueEditor {
  public:
    virtual ~QueueEditor() = default;
    virtual const PickQueue& queue() const = 0;
    virtual void toggle(int team, int player) = 0;
    virtual void setAutoPick(int team, bool on) = 0;
    virtual void setAutoDraft(int team, bool on) = 0;
    // Whether the Auto-Pick switches can be set through this editor (a
    // room's queue kept by its host may take only the marks).
    virtual bool keepsSwitches() const { return true; }
};

// The queues in memory only, changed as they are told.
class PlainQueueEditor : public QueueEditor {
  public:
    const PickQueue& queue() const override { return queue_; }
    void toggle(int team, int player) override { queue_.toggle(team, player); }
    void setAutoPick(int team, bool on) override { queue_.setAutoPick(team, on); }
    void setAutoDraft(int team, bool on) override { queue_.setAutoDraft(team, on); }

  private:
    PickQueue queue_;
};

}  // namespace zandrel
