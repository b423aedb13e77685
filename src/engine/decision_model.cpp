#include "engine/decision_model.h"

#include <algorithm>

#include "engine/pool_entry.h"
#include "league/positions.h"

namespace {

constexpr std::array<std::int16_t, 10> kInitialNeeds = {2, 3, 5, 1, 5, 4, 5, 7, 1, 1};
// Records read from the block at a time: most walks end within a few
// records of the first one not drafted, so the first read is short.
constexpr int kFirstChunkRecords = 16;
constexpr int kChunkRecords = 128;

}  // namespace

DecisionModel::DecisionModel(const EvaluationFile& file, const TakenTable& taken,
                             std::vector<bool> humanOwned)
    : file_(file),
      taken_(taken),
      humanOwned_(std::move(humanOwned)),
      needs_(humanOwned_.size()),
      firstOpen_(humanOwned_.size(), 1),
      caches_(humanOwned_.size()) {}

void DecisionModel::initNeeds() {
    const int teams = static_cast<int>(needs_.size()) - 1;
    for (int t = 1; t <= teams; ++t) needs_[static_cast<std::size_t>(t)] = kInitialNeeds;
    for (int c = 0; c < 10; ++c)
        teamsNeeding_[static_cast<std::size_t>(c)] =
            kInitialNeeds[static_cast<std::size_t>(c)] > 0 ? teams : 0;
    std::fill(firstOpen_.begin(), firstOpen_.end(), 1);
}

int DecisionModel::needCount(int team, int category) const {
    return needs_.at(static_cast<std::size_t>(team)).at(static_cast<std::size_t>(category - 1));
}

bool DecisionModel::needsFilled(int team) const {
    const auto& counts = needs_.at(static_cast<std::size_t>(team));
    return std::all_of(counts.begin(), counts.end(), [](std::int16_t n) { return n <= 0; });
}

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
    auto& count = needs_.at(static_cast<std::size_t>(team))[static_cast<std::size_t>(category - 1)];
    if (count == 1) --teamsNeeding_[static_cast<std::size_t>(category - 1)];
    count = static_cast<std::int16_t>(count - 1);
}

void DecisionModel::bookHumanPick(int team, std::int16_t positionCode) {
    book(team, positionCategory(positionCode));
}

const std::uint8_t* DecisionModel::blockRecord(int team, int b, bool& longWalk) {
    BlockCache& cache = caches_[static_cast<std::size_t>(team)];
    if (b < cache.first || b >= cache.first + cache.count) {
        cache.first = b;
        cache.count =
            std::min(longWalk ? kChunkRecords : kFirstChunkRecords, file_.poolCount() - b + 1);
        cache.bytes.resize(static_cast<std::size_t>(cache.count) * PoolLayout::kSize);
        file_.readRecords(team, b, cache.bytes.data(), cache.count);
        longWalk = true;
    }
    return cache.bytes.data() + static_cast<std::size_t>(b - cache.first) * PoolLayout::kSize;
}

int DecisionModel::choose(int team) {
    const bool filled = needsFilled(team);
    auto& firstOpen = firstOpen_.at(static_cast<std::size_t>(team));
    bool allTakenSoFar = true;
    bool longWalk = false;
    for (int b = firstOpen; b <= file_.poolCount(); ++b) {
        const std::uint8_t* record = blockRecord(team, b, longWalk);
        const int player = poolEntryPlayer(record);
        if (taken_.isTaken(player)) {
            if (allTakenSoFar) firstOpen = b + 1;
            continue;
        }
        allTakenSoFar = false;
        const int category = positionCategory(poolEntryPosition(record));
        if (category == 0) continue;
        const bool accepted = filled ? teamsNeeding_[static_cast<std::size_t>(category - 1)] == 0
                                     : needCount(team, category) > 0;
        if (!accepted) continue;
        if (!humanOwned_.at(static_cast<std::size_t>(team))) book(team, category);
        return player;
    }
    return 0;
}
