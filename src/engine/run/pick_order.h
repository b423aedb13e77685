#pragma once
// The turns of a draft in order: which team picks at each turn, 45 rounds of
// DraftOrder, the even rounds reversed in a snake draft. What the Draft
// window says about the turns to come ("Your Pick In 3") is read from here.
#include <vector>

#include "engine/run/draft_settings.h"

namespace zandrel {

// The team of turns 1..rounds x N (entry 0 unused) for DraftOrder(1..N)
// (entry 0 unused).
std::vector<int> pickOrder(const std::vector<int>& draftOrder, DraftType type, int rounds);

// The turn (1..) at which `team` picks in `round`, 0 when it has none there.
int turnOf(const std::vector<int>& order, int teamCount, int round, int team);

}  // namespace zandrel
