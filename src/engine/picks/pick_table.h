#pragma once
// Who makes each pick of the draft. A draft runs over a table: for each
// round 1..45 the teams in the order they pick, N picks a round. Made from
// the draft order and the type (standard: the order every round; snake: even
// rounds reversed; third-round reversal: rounds 2 and 3 reversed, then
// alternating), or given whole. Then:
//
//   - swaps, in the order given, each on the table the ones before it made:
//     the two named picks change holders, so a team may pick twice in one
//     round and not at all in another, and still holds 45 picks;
//   - roster slots: a team's k-th pick in table order, whether it picks or
//     passes there, fills its roster slot k (slot = round without swaps);
//   - keepers: at the named pick the team takes the kept player without
//     asking; he counts as taken for every team from the start.
//
// Where a team holds two picks of a round, a swap or keeper naming that round
// means the earlier of them. Every fault is refused, naming it, before a
// draft starts.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/draft/draft_settings.h"
#include "league/league_image.h"

namespace zandrel {

// A table, swap or keeper that cannot be: what() names the first fault.
class PickTableError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

struct TablePick {
    int round = 0;         // 1..rounds
    int pick = 0;          // 1..N within the round
    int team = 0;          // who picks here
    int originalTeam = 0;  // who held the pick before the swaps
    int slot = 0;          // the team's roster slot: its count of picks up to this one
    int keeper = 0;        // the player the team keeps here, 0 for none

    bool swapped() const { return team != originalTeam; }
};

// Whether that round of a table made from the draft order walks it backward.
bool runsBackward(DraftType type, int round);
// The place in that round (1 for its first pick) of the team at a draft
// position (1..teams), in a table made from the draft order.
int placeInRound(DraftType type, int round, int position, int teams);

class PickTable {
  public:
    static constexpr int kRounds = 45;

    PickTable() = default;

    // The table of the settings, for the teams 1..N of their DraftInfo (whose
    // draft positions must number them 1..N). Throws PickTableError.
    static PickTable make(const DraftSettings& settings, int rounds = kRounds);

    // Refuses a keeper whose player is not on his team's template roster;
    // onRoster(team, player) says whether he is.
    void checkKeepersOnRosters(const std::function<bool(int, int)>& onRoster) const;
    // The same against the rosters of the league before the draft.
    void checkKeepersOnRosters(const LeagueImage& templateLeague) const;

    // Takes other's picks (a table of the same size) in place, so a
    // reference to one of them stays a reference to the pick of its place.
    void replacePicks(const PickTable& other);

    int rounds() const { return rounds_; }
    int teamCount() const { return teams_; }
    // Every pick in table order: round by round, pick by pick.
    const std::vector<TablePick>& picks() const { return picks_; }
    const TablePick& at(int round, int pick) const;
    // The index in picks() of a pick of this table.
    int indexOf(const TablePick& pick) const;
    // The index in picks() of the team's first pick at index `from` or later,
    // -1 when it has none left.
    int nextPickOf(int team, int from) const;
    // The turns of other teams between the pick at that index and its team's
    // next one, -1 when it is the team's last.
    int picksUntilNext(int index) const;
    // The index of the team's pick of that round (the earlier of two), -1
    // when it holds none there.
    int pickIndexOf(const PickRef& ref) const;
    // The teams of each round, in pick order (rounds 1..), as a table file
    // or a JSON export shows it.
    std::vector<std::vector<int>> holders() const;

  private:
    int rounds_ = 0;
    int teams_ = 0;
    std::vector<TablePick> picks_;
    std::vector<Keeper> keepers_;
};

// The table the draft order and type make, before any swap (rounds by
// pick). The draft positions must number the teams 1..N.
std::vector<std::vector<int>> orderTable(const DraftSettings& settings,
                                         int rounds = PickTable::kRounds);

}  // namespace zandrel
