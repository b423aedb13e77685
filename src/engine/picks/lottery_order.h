#pragma once
// A draft order drawn by lot, the way draft rooms hold a lottery: the teams
// 1..N shuffled by a seed. The same seed gives the same order on any
// machine (the generator and the shuffle are spelled out here, not left to
// the standard library's distributions), so a seed shown to the user names
// the order.
#include <cstdint>
#include <vector>

namespace zandrel {

// DraftOrder(1..N) (entry 0 unused): the team at each draft position.
std::vector<int> lotteryOrder(int teamCount, std::uint64_t seed);

}  // namespace zandrel
