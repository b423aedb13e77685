/*
 * Rebuilds a stored answer for the turn at hand by testing its fields in order: the timer flag, a
 * player of 0, a queue place of 0, and last a queue pick.
 */
#include "engine/journal/journal_pick_answer.h"

#include "engine/room/pick_queue.h"

namespace zandrel {

PickAnswer journalPickAnswer(const JournalAnswer& a, const HumanTurn& turn) {
    if (a.timer)
        return PickAnswer::choose(
            a.player,
            "Timer pick: " + (a.queuePlace == 0 ? turn.recommendationReason
                                                : queuePickReason(a.queuePlace, a.queueCount)));
    if (a.player == 0) return PickAnswer::followProfile();
    if (a.queuePlace == 0) return PickAnswer::choose(a.player);
    return PickAnswer::choose(a.player, queuePickReason(a.queuePlace, a.queueCount));
}

}  // namespace zandrel
