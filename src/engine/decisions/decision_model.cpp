#include "engine/decisions/decision_model.h"

#include <algorithm>
#include <stdexcept>

#include "engine/evaluation/byte_fields.h"
#include "engine/pool/pool_entry.h"
#include "league/positions.h"

namespace zandrel {

namespace {

constexpr std::array<std::int16_t, 10> kInitialNeeds = {2, 3, 5, 1, 5, 4, 5, 7, 1, 1};

}  // namespace

namespace {

// The list of a position code: the position numbers stand in its high byte.
std::size_t positionList(std::int16_t code) { return static_cast<std::uint16_t>(code) >> 8; }

// The bits set in a word, in a few instructions of any x86-64: without a
// target that has its own instruction, std::popcount is a library call.
inline int bitsSet(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((x * 0x0101010101010101u) >> 56);
}

// The lists of category c are firstList[c] .. firstList[c + 1] - 1: the
// position table holds each category's positions side by side.
struct CategoryLists {
    std::array<std::size_t, 12> firstList{};
    constexpr CategoryLists() {
        const auto& table = positions_detail::kPositions;
        for (int c = 1; c <= 11; ++c) {
            std::size_t q = 0;
            while (q < table.size() && table[q].category < c) ++q;
            firstList[static_cast<std::size_t>(c)] = q;
        }
    }
    constexpr bool sideBySide() const {
        const auto& table = positions_detail::kPositions;
        for (std::size_t q = 1; q < table.size(); ++q)
            if (table[q].category < table[q - 1].category) return false;
        return firstList[1] == 0 && firstList[11] == table.size();
    }
};
constexpr CategoryLists kCategoryLists{};
static_assert(kCategoryLists.sideBySide());

}  // namespace

DecisionModel::Entry DecisionModel::entryOf(const std::uint8_t* record) {
    const std::int16_t position = poolEntryPosition(record);
    Entry entry;
    entry.player = poolEntryPlayer(record);
    entry.category = static_cast<std::uint8_t>(positionCategory(position));
    entry.list = static_cast<std::uint8_t>(entry.category == 0 ? 0 : positionList(position));
    return entry;
}

DecisionModel::DecisionModel(const EvaluationImage& blocks, const TakenTable& taken,
                             std::vector<bool> humanOwned)
    : blocks_(blocks),
      taken_(taken),
      humanOwned_(std::move(humanOwned)),
      needs_(static_cast<int>(humanOwned_.size()) - 1),
      lists_(static_cast<int>(humanOwned_.size()) - 1) {
    const int teams = std::min(lists_.count(), blocks.teamCount());
    const int count = blocks.poolCount();
    if (teams < 1) return;
    if (count > 0xFFFF) throw std::length_error("a pool of more places than a block can number");
    // Every block ranks the same pool, so the first one tells how long each
    // list will be and who is listed twice.
    int maxPlayer = 0;
    std::array<std::size_t, 15> positionSize{};
    std::size_t listed = 0;
    for (int b = 1; b <= count; ++b) {
        maxPlayer = std::max<int>(maxPlayer, blocks.player(1, b));
        const std::int16_t position = blocks.position(1, b);
        const int category = positionCategory(position);
        if (category == 0) continue;
        ++positionSize[positionList(position)];
        ++listed;
    }
    const auto perTeam = static_cast<std::size_t>(count) + 1;
    listStore_.reset(new Ranked[static_cast<std::size_t>(teams) * listed]);
    noPositionStore_.reset(new std::uint16_t[static_cast<std::size_t>(teams) * perTeam]);
    const auto players = static_cast<std::size_t>(maxPlayer) + 1;
    listedTwice_.assign(players, 0);
    bool anyTwice = false;
    {
        std::vector<char> seen(players, 0);
        for (int b = 1; b <= count; ++b) {
            const int player = blocks.player(1, b);
            if (positionCategory(blocks.position(1, b)) == 0 || player < 0) continue;
            char& once = seen[static_cast<std::size_t>(player)];
            if (once != 0) {
                listedTwice_[static_cast<std::size_t>(player)] = 1;
                anyTwice = true;
            }
            once = 1;
        }
    }
    const auto stride = static_cast<std::size_t>(lists_.count());
    firstPlace_.assign(players * stride, 0);
    bitWords_ = static_cast<std::size_t>(count) / 64 + 1;
    takenBits_.assign(stride * bitWords_, 0);
    // What the lists need of a record: by the entry's number when the blocks
    // are in ranked form, else from the block's records.
    std::vector<Entry> built;
    if (blocks.order(1) != nullptr) {
        built.resize(static_cast<std::size_t>(count));
        for (std::size_t j = 0; j < built.size(); ++j)
            built[j] = entryOf(blocks.entry(static_cast<std::uint32_t>(j)));
    }
    // The first places are found team by team, each in a row of its own,
    // and moved into the matrix a group of teams at a time: one cache line
    // per player and group rather than one per player and team.
    constexpr int kGroup = 32;
    std::vector<std::uint16_t> rows(static_cast<std::size_t>(kGroup) * players);
    for (int t0 = 1; t0 <= teams; t0 += kGroup) {
        const int group = std::min(kGroup, teams - t0 + 1);
        std::fill(rows.begin(), rows.end(), 0);
        for (int t = t0; t < t0 + group; ++t) {
            std::uint16_t* row = rows.data() + static_cast<std::size_t>(t - t0) * players;
            Ranked* store = listStore_.get() + static_cast<std::size_t>(t - 1) * listed;
            std::uint16_t* counts =
                noPositionStore_.get() + static_cast<std::size_t>(t - 1) * perTeam;
            if (built.empty()) {
                const std::uint8_t* block = blocks.record(t, 1);
                fillLists(
                    t, count, maxPlayer, anyTwice, positionSize, store, counts, row, [&](int b) {
                        return entryOf(block + static_cast<std::size_t>(b - 1) * PoolLayout::kSize);
                    });
            } else {
                const std::uint16_t* order = blocks.order(t);
                fillLists(t, count, maxPlayer, anyTwice, positionSize, store, counts, row,
                          [&](int b) { return built[order[b - 1]]; });
            }
        }
        for (std::size_t player = 0; player < players; ++player) {
            std::uint16_t* to =
                firstPlace_.data() + player * stride + static_cast<std::size_t>(t0 - 1);
            for (int k = 0; k < group; ++k)
                to[k] = rows[static_cast<std::size_t>(k) * players + player];
        }
    }
}

template <typename EntryAt>
void DecisionModel::fillLists(int team, int count, int maxPlayer, bool anyTwice,
                              const std::array<std::size_t, 15>& positionSize, Ranked* store,
                              std::uint16_t* counts, std::uint16_t* firstPlace, EntryAt entryAt) {
    TeamLists& lists = lists_[team];
    lists.noPositionBefore = counts;
    counts[0] = 0;
    if (anyTwice) lists.nextPlace.assign(static_cast<std::size_t>(count) + 1, 0);
    std::array<Ranked*, 15> toPosition{};
    for (std::size_t q = 0; q < 15; ++q) {
        lists.byPosition[q] = {store, positionSize[q]};
        toPosition[q] = store;
        store += positionSize[q];
    }
    // Only the records of a category are placed: the taken ones of no
    // category are counted as such.
    int noPosition = 0;
    for (int b = 1; b <= count; ++b) {
        const Entry entry = entryAt(b);
        noPosition += entry.category == 0;
        counts[b] = static_cast<std::uint16_t>(noPosition);
        // A player with no category is never accepted: he is in no list.
        if (entry.category == 0) continue;
        const Ranked ranked{static_cast<std::uint16_t>(b), entry.player};
        *toPosition[entry.list]++ = ranked;
        if (entry.player < 0 || entry.player > maxPlayer) continue;
        std::uint16_t& first = firstPlace[static_cast<std::size_t>(entry.player)];
        if (first == 0) first = static_cast<std::uint16_t>(b);
    }
    if (!anyTwice) return;
    // Each later place of a player listed twice, chained from the one
    // before it: last to first.
    std::vector<std::uint16_t> later(static_cast<std::size_t>(maxPlayer) + 1, 0);
    for (int b = count; b >= 1; --b) {
        const Entry entry = entryAt(b);
        if (entry.category == 0 || entry.player < 0 || entry.player > maxPlayer) continue;
        std::uint16_t& next = later[static_cast<std::size_t>(entry.player)];
        lists.nextPlace[static_cast<std::size_t>(b)] = next;
        next = static_cast<std::uint16_t>(b);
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
    if (count == 1) --teamsNeeding_[static_cast<std::size_t>(category - 1)];
    count = static_cast<std::int16_t>(count - 1);
}

void DecisionModel::bookHumanPick(int team, std::int16_t positionCode) {
    book(team, positionCategory(positionCode));
}

void DecisionModel::syncTaken() const {
    const std::vector<std::int16_t>& drafted = taken_.draftedInOrder();
    if (clears_ != taken_.clears() || drafted.size() < synced_) {
        std::fill(takenBits_.begin(), takenBits_.end(), 0);
        synced_ = 0;
        clears_ = taken_.clears();
    }
    const int teams = lists_.count();
    const auto stride = static_cast<std::size_t>(teams);
    for (; synced_ < drafted.size(); ++synced_) {
        const auto player = static_cast<std::size_t>(drafted[synced_]);
        if (player >= listedTwice_.size()) continue;
        const std::uint16_t* places = firstPlace_.data() + player * stride;
        std::uint64_t* bits = takenBits_.data();
        if (!listedTwice_[player]) {
            // Place 0 (not in the block) sets no bit.
            for (std::size_t t = 0; t < stride; ++t, bits += bitWords_) {
                const unsigned b = places[t];
                bits[b / 64] |= static_cast<std::uint64_t>(b != 0) << (b % 64);
            }
            continue;
        }
        for (int t = 1; t <= teams; ++t, bits += bitWords_) {
            for (int b = places[t - 1]; b != 0;
                 b = lists_[t].nextPlace[static_cast<std::size_t>(b)])
                bits[static_cast<std::size_t>(b) / 64] |= std::uint64_t{1} << (b % 64);
        }
    }
}

void DecisionModel::explain(int team, int place, bool ownNeedsFilled, PickReason& why) const {
    why = PickReason{};
    why.rank = place;
    why.score = blocks_.score(team, place);
    why.ownNeedsFilled = ownNeedsFilled;
    // Every better-ranked record is taken, of no category or of one the team
    // did not accept: an open one it accepted would have been the pick.
    syncTaken();
    TeamLists& lists = lists_[team];
    const auto before = static_cast<std::size_t>(place - 1);
    // The set bits of places 1..place-1 (bit 0 is no place).
    int takenBefore = 0;
    const std::size_t fullWords = static_cast<std::size_t>(place) / 64;
    const std::uint64_t* bits = takenBits_.data() + static_cast<std::size_t>(team - 1) * bitWords_;
    for (std::size_t w = 0; w < fullWords; ++w) takenBefore += bitsSet(bits[w]);
    const int rest = place % 64;
    if (rest > 0) takenBefore += bitsSet(bits[fullWords] & ((std::uint64_t{1} << rest) - 1));
    why.noPosition = lists.noPositionBefore[before];
    why.taken = takenBefore;
    why.filled = place - 1 - why.noPosition - why.taken;
    // The positions of the open ones, each once, best-ranked first: each
    // position's first open record, if it stands before the pick. A list
    // holds the records of one position code, the one of its number.
    std::array<std::pair<int, std::size_t>, 15> open;
    std::size_t opened = 0;
    for (std::size_t q = 0; q < lists.byPosition.size(); ++q) {
        const RankedList& list = lists.byPosition[q];
        std::size_t& cursor = lists.positionCursor[q];
        while (cursor < list.size() && taken_.isTaken(list[cursor].player)) ++cursor;
        if (cursor < list.size() && list[cursor].place < place)
            open[opened++] = {list[cursor].place, q};
    }
    std::sort(open.begin(), open.begin() + static_cast<std::ptrdiff_t>(opened));
    why.filledPositions.reserve(opened);
    for (std::size_t k = 0; k < opened; ++k)
        why.filledPositions.push_back(positions_detail::kPositions[open[k].second].shortLabel);
}

PickReason DecisionModel::rankOf(int team, int player) const {
    PickReason why;
    for (int b = 1; b <= blocks_.poolCount(); ++b) {
        if (blocks_.player(team, b) != player) continue;
        why.rank = b;
        why.score = blocks_.score(team, b);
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
        const bool accepted = filled ? teamsNeeding_[k] == 0 : needCount(team, c) > 0;
        if (!accepted) continue;
        const auto category = static_cast<std::size_t>(c);
        for (std::size_t q = kCategoryLists.firstList[category];
             q < kCategoryLists.firstList[category + 1]; ++q) {
            const RankedList& list = lists.byPosition[q];
            std::size_t& cursor = lists.positionCursor[q];
            while (cursor < list.size() && taken_.isTaken(list[cursor].player)) {
                ++cursor;
                ++examined_;
            }
            if (cursor == list.size()) continue;
            ++examined_;
            if (best == nullptr || list[cursor].place < best->place) {
                best = &list[cursor];
                bestCategory = c;
            }
        }
    }
    if (best == nullptr) return 0;
    // Before booking: the needs as they stood when the choice was made.
    if (why != nullptr) explain(team, best->place, filled, *why);
    if (!humanOwned_.at(static_cast<std::size_t>(team))) book(team, bestCategory);
    return best->player;
}

}  // namespace zandrel
