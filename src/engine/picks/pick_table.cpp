/*
 * Turns the draft settings into a pick table and answers who picks where in it. PickTable::make
 * lays out the teams round by round, either through orderTable from the draft positions or from a
 * given table that checkGivenTable has accepted, then applies swaps, numbers roster slots and
 * places keepers, in that order. The picks lie in one flat vector, teams_ entries to a round, and
 * the index arithmetic of the lookups rests on that layout. Settings that do not fit raise
 * PickTableError at the first fault found.
 */
#include "engine/picks/pick_table.h"

#include <algorithm>
#include <set>
#include <utility>

namespace zandrel {

namespace {

std::string number(int n) { return std::to_string(n); }

std::string teamsRange(int teams) { return "The League Has Teams 1 To " + number(teams); }

std::string roundsRange(int rounds) { return "The Draft Has Rounds 1 To " + number(rounds); }

// DraftOrder(1..N) from the draft positions; PickTableError when they do
// not number the teams 1..N.
std::vector<int> draftOrderOf(const DraftSettings& settings) {
    // Element 0 of draftInfo stands for no team, so the count is the size less one. An empty
    // vector gives -1, which the next line clamps to 0.
    const int teams = static_cast<int>(settings.draftInfo.size()) - 1;
    std::vector<int> order(static_cast<std::size_t>(teams < 0 ? 0 : teams) + 1, 0);
    for (int t = 1; t <= teams; ++t) {
        const int p = settings.draftInfo[static_cast<std::size_t>(t)].draftPosition;
        // N distinct positions within 1..N leave no gap, so range and duplicate tests are enough.
        // With three teams at positions 1, 3 and 3, the third finds order[3] already holding team
        // 2 and is refused.
        if (p < 1 || p > teams || order[static_cast<std::size_t>(p)] != 0)
            throw PickTableError("The Draft Positions Must Number The Teams 1 To " + number(teams));
        order[static_cast<std::size_t>(p)] = t;
    }
    return order;
}

void checkGivenTable(const std::vector<std::vector<int>>& table, int teams, int rounds) {
    if (static_cast<int>(table.size()) != rounds)
        throw PickTableError("The Pick Table Has " + number(static_cast<int>(table.size())) +
                             " Rounds; " + roundsRange(rounds));
    std::vector<int> held(static_cast<std::size_t>(teams) + 1, 0);
    for (int r = 1; r <= rounds; ++r) {
        const std::vector<int>& row = table[static_cast<std::size_t>(r - 1)];
        if (static_cast<int>(row.size()) != teams)
            throw PickTableError("Round " + number(r) + " Of The Pick Table Lists " +
                                 number(static_cast<int>(row.size())) + " Picks; The League Has " +
                                 number(teams) + " Teams");
        for (std::size_t i = 0; i < row.size(); ++i) {
            const int team = row[i];
            // This has to come before the count below, which uses the team number as an index into
            // held.
            if (team < 1 || team > teams)
                throw PickTableError(
                    "Round " + number(r) + ", Pick " + number(static_cast<int>(i) + 1) +
                    " Of The Pick Table Names Team " + number(team) + "; " + teamsRange(teams));
            ++held[static_cast<std::size_t>(team)];
        }
    }
    // Just the totals are compared, so a given table may let a team pick twice in one round and
    // sit out another.
    for (int t = 1; t <= teams; ++t)
        if (held[static_cast<std::size_t>(t)] != rounds)
            throw PickTableError("Team " + number(t) + " Holds " +
                                 number(held[static_cast<std::size_t>(t)]) +
                                 " Picks In The Pick Table; Every Team Holds " + number(rounds));
}

}  // namespace

bool runsBackward(DraftType type, int round) {
    switch (type) {
        case DraftType::Snake:
            return round % 2 == 0;
        case DraftType::ThirdRoundReversal:
            // Rounds 1 to 6 run forward, backward, backward, forward, backward, forward: from
            // round 3 on the odd rounds are the reversed ones, the opposite of a snake.
            return round == 2 || (round >= 3 && round % 2 == 1);
        case DraftType::Standard:
            break;
    }
    return false;
}

// A backward round mirrors the position: with 12 teams, position 3 picks at 12 + 1 - 3 = 10.
int placeInRound(DraftType type, int round, int position, int teams) {
    return runsBackward(type, round) ? teams + 1 - position : position;
}

std::vector<std::vector<int>> orderTable(const DraftSettings& settings, int rounds) {
    const std::vector<int> order = draftOrderOf(settings);
    const int teams = static_cast<int>(order.size()) - 1;
    std::vector<std::vector<int>> table(static_cast<std::size_t>(rounds));
    for (int r = 1; r <= rounds; ++r) {
        std::vector<int>& row = table[static_cast<std::size_t>(r - 1)];
        row.assign(static_cast<std::size_t>(teams), 0);
        // Distinct positions land on distinct places in either direction, so each 0 assigned above
        // is overwritten once.
        for (int p = 1; p <= teams; ++p)
            row[static_cast<std::size_t>(placeInRound(settings.draftType, r, p, teams) - 1)] =
                order[static_cast<std::size_t>(p)];
    }
    return table;
}

PickTable PickTable::make(const DraftSettings& settings, int rounds) {
    PickTable table;
    table.rounds_ = rounds;
    table.teams_ = static_cast<int>(settings.draftInfo.size()) - 1;
    const int teams = table.teams_;
    std::vector<std::vector<int>> base;
    // The draft type and the draft positions are read on the derived path alone; a given table
    // already says who picks where.
    if (settings.pickTable.empty()) {
        base = orderTable(settings, rounds);
    } else {
        checkGivenTable(settings.pickTable, teams, rounds);
        base = settings.pickTable;
    }
    table.picks_.reserve(static_cast<std::size_t>(rounds) * static_cast<std::size_t>(teams));
    // This push order, round by round and pick by pick, is what indexOf and pickIndexOf count on.
    for (int r = 1; r <= rounds; ++r)
        for (int i = 1; i <= teams; ++i) {
            const int team = base[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(i - 1)];
            table.picks_.push_back(
                TablePick{.round = r, .pick = i, .team = team, .originalTeam = team});
        }

    // A reference to a pick as the rules read it: its round and team in
    // range, and a pick of that round held by that team.
    auto resolve = [&](const PickRef& ref, const std::string& what) -> TablePick& {
        if (ref.round < 1 || ref.round > rounds)
            throw PickTableError(what + " Names Round " + number(ref.round) + "; " +
                                 roundsRange(rounds));
        if (ref.team < 1 || ref.team > teams)
            throw PickTableError(what + " Names Team " + number(ref.team) + "; " +
                                 teamsRange(teams));
        // The lookup goes by the current holders, so a swap sees the result of the swaps before
        // it, and a keeper sees the table after all of them.
        const int at = table.pickIndexOf(ref);
        if (at < 0)
            throw PickTableError(what + " Names Round " + number(ref.round) + " Of Team " +
                                 number(ref.team) + ", Which Holds No Pick In That Round");
        // The reference stays valid because picks_ does not grow once the loop above has filled
        // it.
        return table.picks_[static_cast<std::size_t>(at)];
    };

    for (std::size_t k = 0; k < settings.swaps.size(); ++k) {
        const PickSwap& swap = settings.swaps[k];
        const std::string what = "Swap " + number(static_cast<int>(k) + 1);
        // Past this test the two references find different picks, since each is looked up by its
        // holder.
        if (swap.first.team == swap.second.team)
            throw PickTableError(what + " Exchanges Two Picks Of Team " + number(swap.first.team) +
                                 " With Each Other");
        TablePick& first = resolve(swap.first, what);
        TablePick& second = resolve(swap.second, what);
        // Only the holder moves. originalTeam keeps its value, and swapped() compares the two, so
        // a pick traded away and back reads as not swapped.
        std::swap(first.team, second.team);
    }

    std::vector<int> held(static_cast<std::size_t>(teams) + 1, 0);
    // Counting by holder has to wait until the swaps are done. If team 4 gives up its round 2 pick
    // for a second one in round 1, its two picks in round 1 get slots 1 and 2, and its round 3
    // pick still gets slot 3.
    for (TablePick& pick : table.picks_) pick.slot = ++held[static_cast<std::size_t>(pick.team)];

    std::set<int> kept;
    for (std::size_t k = 0; k < settings.keepers.size(); ++k) {
        const Keeper& keeper = settings.keepers[k];
        const std::string what = "Keeper " + number(static_cast<int>(k) + 1);
        if (keeper.player < 1)
            throw PickTableError(what + " Names Player " + number(keeper.player) +
                                 "; Players Are Numbered From 1");
        // A team that has swapped away its only pick of the round is refused here.
        TablePick& pick = resolve({keeper.round, keeper.team}, what);
        if (!kept.insert(keeper.player).second)
            throw PickTableError(what + " Names Player " + number(keeper.player) +
                                 " Again; A Player Is Kept Once");
        // Zero can mean a free pick because player numbers below 1 were refused above. The lookup
        // returns the earlier of two picks in a round, so a second keeper for the same team and
        // round ends here even when the team picks there twice.
        if (pick.keeper != 0)
            throw PickTableError(what + " Names The Pick Of Team " + number(keeper.team) +
                                 " In Round " + number(keeper.round) +
                                 " Again; A Pick Keeps One Player");
        pick.keeper = keeper.player;
    }
    // Kept in settings order, so checkKeepersOnRosters numbers a keeper in its message just as the
    // messages above do.
    table.keepers_ = settings.keepers;
    return table;
}

void PickTable::checkKeepersOnRosters(const std::function<bool(int, int)>& onRoster) const {
    for (std::size_t k = 0; k < keepers_.size(); ++k) {
        const Keeper& keeper = keepers_[k];
        if (onRoster(keeper.team, keeper.player)) continue;
        throw PickTableError("Keeper " + number(static_cast<int>(k) + 1) + ": Player " +
                             number(keeper.player) + " Is Not On The Roster Of Team " +
                             number(keeper.team) + " In The Template League");
    }
}

void PickTable::checkKeepersOnRosters(const LeagueImage& templateLeague) const {
    // Without keepers no team record is read at all.
    if (keepers_.empty()) return;
    TeamRecord record;
    checkKeepersOnRosters([&](int team, int player) {
        templateLeague.readTeam(team, record);
        // A slot stores the player number plus kPlayerBias, so the bias is added before comparing.
        for (int s = 1; s <= TeamLayout::kSlotCount; ++s)
            if (record.slot(s) == player + TeamLayout::kPlayerBias) return true;
        return false;
    });
}

const TablePick& PickTable::at(int round, int pick) const {
    if (round < 1 || round > rounds_ || pick < 1 || pick > teams_)
        throw std::out_of_range("no such pick in the table");
    // Round and pick are all that indexOf reads, so the other fields can stay at their defaults.
    return picks_[static_cast<std::size_t>(indexOf(TablePick{.round = round, .pick = pick}))];
}

int PickTable::indexOf(const TablePick& pick) const {
    // Round and pick count from 1, the index from 0: with 12 teams, round 2 pick 3 is at 1 * 12 +
    // 3 - 1 = 14. The range is not checked here; at() does that before calling.
    return (pick.round - 1) * teams_ + pick.pick - 1;
}

int PickTable::nextPickOf(int team, int from) const {
    // The pick at from itself counts. A negative from starts at the first pick, and one past the
    // end falls straight through to -1.
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(picks_.size()); ++i)
        if (picks_[static_cast<std::size_t>(i)].team == team) return i;
    return -1;
}

int PickTable::picksUntilNext(int index) const {
    if (index < 0 || index >= static_cast<int>(picks_.size())) return -1;
    // Starting at index + 1 skips the pick itself. In a 12-team snake the first team picks at 0
    // and 23, giving 23 - 0 - 1 = 22 turns between, while the last team picks at 11 and 12, giving
    // 0.
    const int next = nextPickOf(picks_[static_cast<std::size_t>(index)].team, index + 1);
    return next < 0 ? -1 : next - index - 1;
}

int PickTable::pickIndexOf(const PickRef& ref) const {
    // An invalid round would send the scan outside picks_; an unknown team merely matches nothing.
    if (ref.round < 1 || ref.round > rounds_) return -1;
    const int first = (ref.round - 1) * teams_;
    for (int i = first; i < first + teams_; ++i)
        if (picks_[static_cast<std::size_t>(i)].team == ref.team) return i;
    return -1;
}

std::vector<std::vector<int>> PickTable::holders() const {
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(rounds_));
    // Appending keeps pick order within each row, and the rows have the shape that
    // settings.pickTable takes.
    for (const TablePick& pick : picks_)
        rows[static_cast<std::size_t>(pick.round - 1)].push_back(pick.team);
    return rows;
}

void PickTable::replacePicks(const PickTable& other) {
    if (other.picks_.size() != picks_.size()) throw std::logic_error("tables of two sizes");
    // Overwriting the elements, rather than assigning the vector, keeps the storage where it is,
    // which is what keeps outside references valid.
    std::copy(other.picks_.begin(), other.picks_.end(), picks_.begin());
}

}  // namespace zandrel
