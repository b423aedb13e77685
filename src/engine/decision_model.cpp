/*
 * Finds a team's pick by comparing the heads of ten per-category lists. The constructor splits
 * each ranked block into those lists, and choose takes the best-placed open player among the
 * categories the team accepts. A computer-owned team's pick is booked at once, a human one through
 * bookHumanPick, and both lower the team's count and the shared teamsNeeding_ tally. initNeeds
 * must run before either, since it sets both. The taken table is only read here, so marking the
 * pick as drafted is up to the caller.
 */
#include "engine/decision_model.h"

#include <algorithm>

#include "engine/pool_entry.h"
#include "league/positions.h"

namespace {

constexpr std::array<std::int16_t, 10> kInitialNeeds = {2, 3, 5, 1, 5, 4, 5, 7, 1, 1};

}  // namespace

// Slot 0 of humanOwned is unused, so five flags mean four teams. The tables are sized from the
// member because the parameter has already been moved from.
DecisionModel::DecisionModel(const EvaluationImage& blocks, const TakenTable& taken,
                             std::vector<bool> humanOwned)
    : blocks_(blocks),
      taken_(taken),
      humanOwned_(std::move(humanOwned)),
      needs_(static_cast<int>(humanOwned_.size()) - 1),
      lists_(static_cast<int>(humanOwned_.size()) - 1) {
    const int teams = std::min(lists_.count(), blocks.teamCount());
    for (int t = 1; t <= teams; ++t) {
        TeamLists& lists = lists_[t];
        for (int b = 1; b <= blocks.poolCount(); ++b) {
            const std::uint8_t* record = blocks.record(t, b);
            const int category = positionCategory(poolEntryPosition(record));
            // A player with no category is never accepted: he is in no list.
            if (category == 0) continue;
            // Places arrive in rising order, so each list stays best first. The place is stored so
            // that choose can compare the heads of different lists.
            lists.byCategory[static_cast<std::size_t>(category - 1)].push_back(
                {b, poolEntryPlayer(record)});
        }
    }
}

void DecisionModel::initNeeds() {
    const int teams = needs_.count();
    for (int t = 1; t <= teams; ++t) needs_[t] = kInitialNeeds;
    for (int c = 0; c < 10; ++c)
        teamsNeeding_[static_cast<std::size_t>(c)] =
            kInitialNeeds[static_cast<std::size_t>(c)] > 0 ? teams : 0;
}

int DecisionModel::needCount(int team, int category) const {
    return needs_[team].at(static_cast<std::size_t>(category - 1));
}

bool DecisionModel::needsFilled(int team) const {
    const auto& counts = needs_[team];
    return std::all_of(counts.begin(), counts.end(), [](std::int16_t n) { return n <= 0; });
}

// Looks at the team's own counts alone: once they are all filled every button shows, even for a
// category choose would refuse because another team needs it.
bool DecisionModel::positionButtonVisible(int team, int category) const {
    return needsFilled(team) || needCount(team, category) > 0;
}

std::array<bool, 10> DecisionModel::positionButtons(int team) const {
    std::array<bool, 10> visible{};
    for (int c = 1; c <= 10; ++c)
        visible[static_cast<std::size_t>(c - 1)] = positionButtonVisible(team, c);
    return visible;
}

void DecisionModel::book(int team, int category) {
    if (category < 1 || category > 10) return;
    auto& count = needs_[team][static_cast<std::size_t>(category - 1)];
    // The tally changes only on the step from 1 to 0. A later pick in the same category, from 0 to
    // -1, must not take the team out a second time.
    if (count == 1) --teamsNeeding_[static_cast<std::size_t>(category - 1)];
    count = static_cast<std::int16_t>(count - 1);
}

void DecisionModel::bookHumanPick(int team, std::int16_t positionCode) {
    book(team, positionCategory(positionCode));
}

void DecisionModel::explain(int team, int place, bool ownNeedsFilled, PickReason& why) const {
    why = PickReason{};
    why.rank = place;
    why.score = decodePoolEntry(blocks_.record(team, place)).score;
    why.ownNeedsFilled = ownNeedsFilled;
    // Every better-ranked record is taken, of no category or of one the team
    // did not accept: an open one it accepted would have been the pick.
    for (int b = 1; b < place; ++b) {
        const std::uint8_t* record = blocks_.record(team, b);
        const std::int16_t position = poolEntryPosition(record);
        // Tested before the taken flag, so a drafted player of no category counts under noPosition
        // and each record lands in exactly one count.
        if (positionCategory(position) == 0) {
            ++why.noPosition;
        } else if (taken_.isTaken(poolEntryPlayer(record))) {
            ++why.taken;
        } else {
            ++why.filled;
            const std::string label = positionShortLabel(position);
            auto& labels = why.filledPositions;
            if (std::find(labels.begin(), labels.end(), label) == labels.end())
                labels.push_back(label);
        }
    }
}

PickReason DecisionModel::rankOf(int team, int player) const {
    PickReason why;
    for (int b = 1; b <= blocks_.poolCount(); ++b) {
        const std::uint8_t* record = blocks_.record(team, b);
        if (poolEntryPlayer(record) != player) continue;
        why.rank = b;
        why.score = decodePoolEntry(record).score;
        break;
    }
    return why;
}

int DecisionModel::choose(int team, PickReason* why) {
    const bool filled = needsFilled(team);
    TeamLists& lists = lists_[team];
    const Ranked* best = nullptr;
    int bestCategory = 0;
    for (int c = 1; c <= 10; ++c) {
        const auto k = static_cast<std::size_t>(c - 1);
        // With its own needs filled, the team leaves alone what others lack: if one team still
        // needs a kicker, that tally is 1 and kickers are refused here.
        const bool accepted = filled ? teamsNeeding_[k] == 0 : needCount(team, c) > 0;
        if (!accepted) continue;
        const std::vector<Ranked>& list = lists.byCategory[k];
        std::size_t& cursor = lists.cursor[k];
        // The cursor is a reference into the team's lists, so the skip is kept for later calls.
        // That relies on drafted players staying drafted.
        while (cursor < list.size() && taken_.isTaken(list[cursor].player)) {
            ++cursor;
            ++examined_;
        }
        if (cursor == list.size()) continue;
        ++examined_;
        // A quarterback at place 12 loses to a back at place 7. Places within one block are
        // distinct, so the order of categories never decides.
        if (best == nullptr || list[cursor].place < best->place) {
            best = &list[cursor];
            bestCategory = c;
        }
    }
    if (best == nullptr) return 0;
    // Before booking: the needs as they stood when the choice was made.
    if (why != nullptr) explain(team, best->place, filled, *why);
    if (!humanOwned_.at(static_cast<std::size_t>(team))) book(team, bestCategory);
    return best->player;
}
