/*
 * Chooses a team's pick by walking the pool in that team's ranked order to the first free player
 * of an accepted category. The constructor gathers the facts about each pool entry once, and a
 * cursor per team remembers how far its block is used up, so later walks start further down.
 * choose brings the cursors in line with the taken table, works out the accepted categories, walks
 * by place bits or record by record, and books the need of a computer-owned team. initNeeds sets
 * the need counts together with the tally of teams needing each category, and book keeps the two
 * in step.
 */
#include "engine/decisions/decision_model.h"

#include <algorithm>
#include <utility>

#include "engine/pool/pool_entry.h"
#include "league/positions.h"

namespace zandrel {

// The team counts come from the member humanOwned_, since the parameter has been moved from by
// then; humanOwned_ must therefore be declared before needs_ and walks_. Element 0 is unused, so
// 29 elements make 28 teams.
DecisionModel::DecisionModel(const EvaluationImage& blocks, const TakenTable& taken,
                             std::vector<bool> humanOwned, PickWalk walk)
    : blocks_(blocks),
      taken_(taken),
      humanOwned_(std::move(humanOwned)),
      needs_(static_cast<int>(humanOwned_.size()) - 1),
      walks_(static_cast<int>(humanOwned_.size()) - 1),
      clears_(taken.clears()) {
    // A team beyond the evaluation's blocks gets no ranked order; choose then returns 0 and rankOf
    // an empty reason.
    const int teams = std::min(walks_.count(), blocks.teamCount());
    const int count = blocks.poolCount();
    if (teams < 1) return;
    places_ = static_cast<std::size_t>(count);
    ofEntry_.resize(places_);
    for (std::size_t j = 0; j < ofEntry_.size(); ++j) {
        const std::uint8_t* entry = blocks.entry(static_cast<std::uint32_t>(j));
        Ranked& r = ofEntry_[j];
        r.player = poolEntryPlayer(entry);
        const std::int16_t position = poolEntryPosition(entry);
        r.category = static_cast<std::uint8_t>(positionCategory(position));
        // The high byte of the code, so 0x0501 would give 5. The unsigned cast keeps a sign bit
        // from being shifted in.
        r.positionNumber = static_cast<std::uint8_t>(static_cast<std::uint16_t>(position) >> 8);
    }
    for (int t = 1; t <= teams; ++t) walks_[t].ranked = blocks.order(t);
    if (walk == PickWalk::PlaceBits) {
        std::vector<const std::uint16_t*> ranked(static_cast<std::size_t>(walks_.count()) + 1);
        for (int t = 1; t <= teams; ++t) ranked[static_cast<std::size_t>(t)] = walks_[t].ranked;
        placeBits_ = std::make_unique<RankedWalks>(ofEntry_, ranked);
        // Without place bits choose falls back to walkRecords.
        if (!placeBits_->usable()) placeBits_.reset();
    }
}

void DecisionModel::initNeeds() {
    const int teams = needs_.count();
    for (int t = 1; t <= teams; ++t) needs_[t] = kInitialNeeds;
    for (int c = 0; c < 10; ++c)
        teamsNeeding_[static_cast<std::size_t>(c)] =
            kInitialNeeds[static_cast<std::size_t>(c)] > 0 ? teams : 0;
}

// Categories run from 1 to 10; any other makes at() throw.
int DecisionModel::needCount(int team, int category) const {
    return needs_[team].at(static_cast<std::size_t>(category - 1));
}

bool DecisionModel::needsFilled(int team) const {
    const auto& counts = needs_[team];
    return std::all_of(counts.begin(), counts.end(), [](std::int16_t n) { return n <= 0; });
}

// Looser than choose: once a team's own needs are filled this allows every category, while choose
// still leaves out those another team needs.
bool DecisionModel::mayTake(int team, int category) const {
    return needsFilled(team) || needCount(team, category) > 0;
}

std::array<bool, 10> DecisionModel::openCategories(int team) const {
    std::array<bool, 10> open{};
    for (int c = 1; c <= 10; ++c) open[static_cast<std::size_t>(c - 1)] = mayTake(team, c);
    return open;
}

void DecisionModel::book(int team, int category) {
    if (category < 1 || category > 10) return;
    auto& count = needs_[team][static_cast<std::size_t>(category - 1)];
    // Only the step from 1 to 0 ends a team's need, so only it lowers the tally. The count itself
    // goes on to -1 and below without touching the tally again.
    if (count == 1) --teamsNeeding_[static_cast<std::size_t>(category - 1)];
    count = static_cast<std::int16_t>(count - 1);
}

void DecisionModel::bookHumanPick(int team, std::int16_t positionCode) {
    book(team, positionCategory(positionCode));
}

// A cursor relies on drafted players staying drafted. Once the taken table has been cleared,
// players above the cursor may be free again, so every team starts over from the top.
void DecisionModel::followClears() {
    if (clears_ == taken_.clears()) return;
    clears_ = taken_.clears();
    for (int t = 1; t <= walks_.count(); ++t) {
        walks_[t].at = RankedWalks::Cursor{};
    }
    if (placeBits_) placeBits_->clearTaken();
}

// Searches the block from the top, so the cost grows with the rank. Ranks start at 1: a player at
// b = 0 has rank 1. One who is not in the block leaves the reason at its defaults.
PickReason DecisionModel::rankOf(int team, int player) const {
    PickReason why;
    const std::uint16_t* ranked = walks_[team].ranked;
    if (ranked == nullptr) return why;
    for (std::size_t b = 0; b < places_; ++b) {
        if (ofEntry_[ranked[b]].player != player) continue;
        why.rank = static_cast<int>(b) + 1;
        why.score = blocks_.score(team, why.rank);
        break;
    }
    return why;
}

int DecisionModel::choose(int team, PickReason* why) {
    followClears();
    const bool filled = needsFilled(team);
    std::array<bool, 11> accepted{};  // by category; category 0 never
    for (int c = 1; c <= 10; ++c) {
        const auto k = static_cast<std::size_t>(c - 1);
        // A team with open needs takes only what it needs itself. A filled team takes only what
        // nobody needs: if two teams still need a category, it is closed to this one.
        accepted[static_cast<std::size_t>(c)] =
            filled ? teamsNeeding_[k] == 0 : needCount(team, c) > 0;
    }
    TeamWalk& walk = walks_[team];
    if (walk.ranked == nullptr) return 0;
    PickReason seen;
    PickReason* const counted = why != nullptr ? &seen : nullptr;
    // places_ stands for "nobody found", as it is one past the last place.
    std::size_t b = places_;
    if (placeBits_ && placeBits_->walks(team)) {
        const RankedWalks::Found found = placeBits_->walk(team, accepted, taken_, walk.at, counted);
        examined_ += found.examined;
        b = found.place;
    } else {
        b = walkRecords(walk, accepted, counted);
    }
    if (b == places_) return 0;
    const Ranked& pick = ofEntry_[walk.ranked[b]];
    if (why != nullptr) {
        *why = std::move(seen);
        // The needs as they stood when the choice was made, before booking.
        why->rank = static_cast<int>(b) + 1;
        why->score = blocks_.score(team, why->rank);
        why->ownNeedsFilled = filled;
    }
    // For a human-owned team the result is only a recommendation; its count drops later, through
    // bookHumanPick. `pick` is read from the stored facts, so booking does not disturb it.
    if (!humanOwned_.at(static_cast<std::size_t>(team))) book(team, pick.category);
    return pick.player;
}

// Walks in two stages. The first moves the stored cursor over records that are taken or have no
// category; the second goes on without storing, because a category refused now may be accepted at
// a later pick. Say the places hold: taken, no category, open but refused, taken, acceptable. The
// cursor stays at 2 with one of each counted, the result is 4, and `why` gets taken 2, noPosition
// 1, filled 1.
std::size_t DecisionModel::walkRecords(TeamWalk& walk, const std::array<bool, 11>& accepted,
                                       PickReason* why) {
    const std::uint16_t* const ranked = walk.ranked;
    const Ranked* const facts = ofEntry_.data();
    const std::size_t count = places_;
    // The flags read once here: the walk reads nothing else that can change.
    const std::uint8_t* const takenFlags = taken_.takenByPlayer().data();
    const std::size_t players = taken_.takenByPlayer().size();
    // A player number outside the flags counts as not taken, and the bounds are tested before the
    // flag is read.
    const auto isTaken = [takenFlags, players](std::int16_t player) {
        return player >= 0 && static_cast<std::size_t>(player) < players &&
               takenFlags[static_cast<std::size_t>(player)] != 0;
    };
    // Past the records that can never be the pick again.
    std::size_t b = walk.at.place;
    for (; b < count; ++b) {
        const Ranked& r = facts[ranked[b]];
        if (r.category == 0)
            ++walk.at.noPositionBefore;
        else if (isTaken(r.player))
            ++walk.at.takenBefore;
        else
            break;
    }
    examined_ += static_cast<long long>(b - walk.at.place);
    walk.at.place = b;
    // Down the rest of the block to the first acceptable record, counting
    // what it passes over: an open record passed over is of a category the
    // team does not accept now.
    int takenPassed = walk.at.takenBefore;
    int noPositionPassed = walk.at.noPositionBefore;
    int filledPassed = 0;
    // The positions passed over, each once, best-ranked first: a position
    // of a category is one of the fifteen, numbered by its high byte.
    std::array<bool, 16> named{};
    std::array<std::size_t, 16> positions{};
    std::size_t positionCount = 0;
    for (; b < count; ++b) {
        const Ranked& r = facts[ranked[b]];
        if (r.category == 0) {
            ++noPositionPassed;
        } else if (isTaken(r.player)) {
            ++takenPassed;
        } else if (accepted[r.category]) {
            break;
        } else {
            ++filledPassed;
            // Several refused players of one position add to filledPassed each time but name the
            // position once.
            const std::size_t number = r.positionNumber;
            if (named[number]) continue;
            named[number] = true;
            positions[positionCount++] = number;
        }
    }
    examined_ += static_cast<long long>(b - walk.at.place) + 1;
    // The reason is written only when a player was found and the caller asked for it.
    if (b == count || why == nullptr) return b;
    why->taken = takenPassed;
    why->filled = filledPassed;
    why->noPosition = noPositionPassed;
    for (std::size_t k = 0; k < positionCount; ++k)
        why->filledPositions.emplace_back(positions_detail::kPositions[positions[k]].shortLabel);
    return b;
}

}  // namespace zandrel
