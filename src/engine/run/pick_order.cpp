/*
 * Lays the rounds of a draft end to end in one list of teams, indexed by turn from 1, and searches
 * that list for a team's turn within a round.
 */
#include "engine/run/pick_order.h"

namespace zandrel {

std::vector<int> pickOrder(const std::vector<int>& draftOrder, DraftType type, int rounds) {
    const int teams = static_cast<int>(draftOrder.size()) - 1;
    std::vector<int> order(1, 0);
    if (teams < 1) return order;
    order.reserve(static_cast<std::size_t>(rounds * teams) + 1);
    for (int r = 1; r <= rounds; ++r) {
        const bool backward = type == DraftType::Snake && r % 2 == 0;
        for (int k = 1; k <= teams; ++k)
            order.push_back(draftOrder[static_cast<std::size_t>(backward ? teams + 1 - k : k)]);
    }
    return order;
}

int turnOf(const std::vector<int>& order, int teamCount, int round, int team) {
    if (teamCount < 1 || round < 1) return 0;
    // With 12 teams, round 3 covers turns (3 - 1) x 12 + 1 = 25 to 36.
    const int first = (round - 1) * teamCount + 1;
    for (int turn = first; turn < first + teamCount; ++turn)
        if (turn < static_cast<int>(order.size()) && order[static_cast<std::size_t>(turn)] == team)
            return turn;
    return 0;
}

}  // namespace zandrel
