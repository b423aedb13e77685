/*
 * Keeps, per team number, an ordered list of marked players and two on/off switches. Only the
 * setters and toggle create map entries; the queries look up without inserting, so asking about a
 * team leaves no trace.
 */
#include "engine/room/pick_queue.h"

#include <algorithm>

#include "engine/decisions/pick_reason.h"

namespace zandrel {

bool PickQueue::toggle(int team, int player) {
    std::vector<int>& q = queues_[team];
    const auto at = std::find(q.begin(), q.end(), player);
    if (at != q.end()) {
        q.erase(at);
        return false;
    }
    q.push_back(player);
    return true;
}

bool PickQueue::isQueued(int team, int player) const {
    const std::vector<int>& q = queued(team);
    return std::find(q.begin(), q.end(), player) != q.end();
}

// Unknown teams share one static empty vector, so a reference can be returned in either case. It
// shows later toggles only for a team that already had an entry.
const std::vector<int>& PickQueue::queued(int team) const {
    static const std::vector<int> none;
    const auto it = queues_.find(team);
    return it == queues_.end() ? none : it->second;
}

void PickQueue::setAutoPick(int team, bool on) { autoPick_[team] = on; }

bool PickQueue::autoPick(int team) const {
    const auto it = autoPick_.find(team);
    return it != autoPick_.end() && it->second;
}

void PickQueue::setAutoDraft(int team, bool on) { autoDraft_[team] = on; }

bool PickQueue::autoDraft(int team) const {
    const auto it = autoDraft_.find(team);
    return it != autoDraft_.end() && it->second;
}

// Tests that an entry exists, not its value, so switching off counts too.
bool PickQueue::switched(int team) const {
    return autoPick_.count(team) != 0 || autoDraft_.count(team) != 0;
}

// With 7, 12, 9 queued and 7 taken, this gives player 12, place 2, count 3. The count is set even
// when nobody is available.
PickQueue::QueuePick PickQueue::firstAvailable(int team, const TakenTable& taken) const {
    const std::vector<int>& q = queued(team);
    QueuePick pick;
    pick.count = static_cast<int>(q.size());
    for (std::size_t k = 0; k < q.size(); ++k) {
        if (taken.contains(q[k]) && !taken.isTaken(q[k])) {
            pick.player = q[k];
            pick.place = static_cast<int>(k) + 1;
            break;
        }
    }
    return pick;
}

std::string queuePickReason(int place, int count) {
    return "Queue pick: " + ordinal(place) + " of " + std::to_string(count) + " queued";
}

}  // namespace zandrel
