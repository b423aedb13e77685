/*
 * Walks ranked blocks 64 places at a time, for teams that hold the same ranking. The constructor
 * turns each shared list into one bit set per category and a place lookup by entry. Each walk
 * first carries newly drafted players into its ranking's taken bits, then advances the caller's
 * cursor, then searches for the pick by combining category and taken words. Rankings share one
 * list of drafted entries but mark their bits separately, so each keeps its own progress through
 * that list. Callers check usable() and walks() first, and reset their cursors whenever clearTaken
 * is called.
 */
#include "engine/decisions/ranked_walk.h"

#include <algorithm>
#include <bit>
#include <map>

#include "league/positions.h"

namespace zandrel {

namespace {

constexpr std::size_t kBits = 64;
// A place no entry has yet while a ranking is read; no block has so many
// places.
constexpr std::uint16_t kUnplaced = 0xFFFF;

// How many positions each category 1..10 has: a walk naming the positions
// passed over stops looking in a category once it has named them all.
constexpr std::array<int, 11> positionsInCategory() {
    std::array<int, 11> count{};
    for (const auto& p : positions_detail::kPositions)
        ++count[static_cast<std::size_t>(p.category)];
    return count;
}

}  // namespace

RankedWalks::RankedWalks(const std::vector<EntryFacts>& entries,
                         const std::vector<const std::uint16_t*>& ranked)
    : entries_(entries),
      places_(entries.size()),
      words_((entries.size() + kBits - 1) / kBits),
      rankingOf_(ranked.size(), -1) {
    const std::size_t tail = places_ % kBits;
    // The mask keeps only real places in the last word: with 130 places the tail is 2 and the mask
    // is binary 11. A tail of 0 means the last word is full, so every bit stays.
    lastWord_ = tail == 0 ? ~std::uint64_t{0} : (std::uint64_t{1} << tail) - 1;
    usable_ = places_ < kUnplaced;
    // Only the rankings that two teams or more hold: a team's own pays more
    // for its bits than its walks cost.
    std::map<const std::uint16_t*, int> holders;
    for (const std::uint16_t* list : ranked)
        if (list != nullptr) ++holders[list];
    std::map<const std::uint16_t*, int> known;
    for (std::size_t t = 0; t < ranked.size() && usable_; ++t) {
        if (ranked[t] == nullptr || holders[ranked[t]] < 2) continue;
        // The index is handed out before the ranking is built and pushed. If the list then proves
        // unfit, that index has no ranking behind it, so walk must not be called once usable() is
        // false.
        const auto [at, added] = known.try_emplace(ranked[t], static_cast<int>(rankings_.size()));
        rankingOf_[t] = at->second;
        if (!added) continue;
        Ranking r;
        r.ranked = ranked[t];
        r.placeOf.assign(places_, kUnplaced);
        r.taken.assign(words_, 0);
        r.category.assign(11 * words_, 0);
        for (std::size_t q = 0; q < places_; ++q) {
            const std::uint16_t e = r.ranked[q];
            // Every number in range and none repeated, over places_ places, means each entry
            // occurs exactly once. That gives every place exactly one category bit, which the
            // counting in walk relies on.
            if (e >= places_ || r.placeOf[e] != kUnplaced) {
                usable_ = false;
                break;
            }
            r.placeOf[e] = static_cast<std::uint16_t>(q);
            const std::size_t c = entries_[e].category;
            // With 130 places words_ is 3, so category 2 at place 70 sets bit 6 of word 2 * 3 + 1
            // = 7.
            r.category[c * words_ + q / kBits] |= std::uint64_t{1} << (q % kBits);
        }
        rankings_.push_back(std::move(r));
    }
    nextEntry_.assign(places_, -1);
    // Each entry is put at the head of its player's chain, so going from the last entry down
    // leaves the chains in ascending entry order, ended by -1.
    for (std::size_t e = places_; e-- > 0;) {
        const int player = entries_[e].player;
        if (player < 0) continue;
        const auto p = static_cast<std::size_t>(player);
        if (p >= firstEntryOf_.size()) firstEntryOf_.resize(p + 1, -1);
        nextEntry_[e] = firstEntryOf_[p];
        firstEntryOf_[p] = static_cast<int>(e);
    }
}

void RankedWalks::clearTaken() {
    for (Ranking& r : rankings_) {
        std::fill(r.taken.begin(), r.taken.end(), 0);
        // The progress counters must return to 0 together with the list they index; otherwise the
        // first entries drafted after the clear would be taken as already marked.
        r.followed = 0;
    }
    draftedEntries_.clear();
    followedPlayers_ = 0;
}

void RankedWalks::follow(const TakenTable& taken, Ranking& r) {
    const std::vector<std::int16_t>& drafted = taken.draftedInOrder();
    // Players become entries once for all rankings. A player without an entry adds nothing but
    // still counts as followed, so the counter stays in step with the taken table's list.
    for (; followedPlayers_ < drafted.size(); ++followedPlayers_) {
        const int player = drafted[followedPlayers_];
        if (player < 0 || static_cast<std::size_t>(player) >= firstEntryOf_.size()) continue;
        for (int e = firstEntryOf_[static_cast<std::size_t>(player)]; e >= 0;
             e = nextEntry_[static_cast<std::size_t>(e)])
            draftedEntries_.push_back(static_cast<std::uint16_t>(e));
    }
    for (; r.followed < draftedEntries_.size(); ++r.followed) {
        const std::size_t q = r.placeOf[draftedEntries_[r.followed]];
        r.taken[q / kBits] |= std::uint64_t{1} << (q % kBits);
    }
}

template <typename Bits>
std::size_t RankedWalks::firstWhere(std::size_t from, Bits bitsOf) const {
    if (from >= places_) return places_;
    std::size_t w = from / kBits;
    std::uint64_t bits = bitsOf(w) & (~std::uint64_t{0} << (from % kBits));
    while (true) {
        // Callers pass negated words, whose bits past the last place are set. Without this mask a
        // search could return a place beyond the block.
        if (w + 1 == words_) bits &= lastWord_;
        if (bits != 0) return w * kBits + static_cast<std::size_t>(std::countr_zero(bits));
        if (++w == words_) return places_;
        bits = bitsOf(w);
    }
}

template <typename Bits>
std::size_t RankedWalks::countWhere(std::size_t from, std::size_t to, Bits bitsOf) const {
    if (from >= to) return 0;
    const std::size_t first = from / kBits;
    const std::size_t last = (to - 1) / kBits;
    std::size_t n = 0;
    for (std::size_t w = first; w <= last; ++w) {
        std::uint64_t bits = bitsOf(w);
        if (w == first) bits &= ~std::uint64_t{0} << (from % kBits);
        // The end is exclusive: places 70 to 130 drop the low 6 bits of word 1 and keep 2 bits of
        // word 2, 58 + 2 = 60 places. When the end is a multiple of 64 the last word is needed
        // whole, and the mask would wrongly empty it.
        if (w == last && to % kBits != 0) bits &= (std::uint64_t{1} << (to % kBits)) - 1;
        n += static_cast<std::size_t>(std::popcount(bits));
    }
    return n;
}

RankedWalks::Found RankedWalks::walk(int team, const std::array<bool, 11>& accepted,
                                     const TakenTable& taken, Cursor& cursor, PickReason* why) {
    Found found;
    found.place = places_;
    const int index = team >= 0 && static_cast<std::size_t>(team) < rankingOf_.size()
                          ? rankingOf_[static_cast<std::size_t>(team)]
                          : -1;
    if (index < 0) return found;
    Ranking& r = rankings_[static_cast<std::size_t>(index)];
    follow(taken, r);
    const std::uint64_t* drafted = r.taken.data();
    const std::uint64_t* none = r.category.data();

    // Past the places that can never be the pick again: of no category, or
    // drafted.
    const std::size_t start = cursor.place;
    const std::size_t open =
        firstWhere(start, [&](std::size_t w) { return ~none[w] & ~drafted[w]; });
    // A drafted record of no category counts as no position, not as taken. The taken count is the
    // remainder: 5 places skipped with 2 of no category leave 3.
    const std::size_t skippedNone = countWhere(start, open, [&](std::size_t w) { return none[w]; });
    cursor.noPositionBefore += static_cast<int>(skippedNone);
    cursor.takenBefore += static_cast<int>(open - start - skippedNone);
    cursor.place = open;
    found.examined = static_cast<long long>(open - start);

    // The first open place of an accepted category.
    std::array<const std::uint64_t*, 10> wanted{};
    std::size_t wantedCount = 0;
    for (std::size_t c = 1; c <= 10; ++c)
        if (accepted[c]) wanted[wantedCount++] = r.category.data() + c * words_;
    // The search can begin at the cursor because nothing before it can be picked. With no category
    // accepted every word is 0 and the result is places_.
    const std::size_t pick = firstWhere(open, [&](std::size_t w) {
        std::uint64_t bits = 0;
        for (std::size_t k = 0; k < wantedCount; ++k) bits |= wanted[k][w];
        return bits & ~drafted[w];
    });
    found.examined += static_cast<long long>(pick - open) + 1;
    found.place = pick;
    if (pick == places_ || why == nullptr) return found;

    const std::size_t passedNone = countWhere(open, pick, [&](std::size_t w) { return none[w]; });
    const std::size_t passedTaken =
        countWhere(open, pick, [&](std::size_t w) { return drafted[w] & ~none[w]; });
    // The cursor's totals cover the records before it, so the counts run from the top of the block
    // although only the places from the cursor on are counted here.
    why->noPosition = cursor.noPositionBefore + static_cast<int>(passedNone);
    why->taken = cursor.takenBefore + static_cast<int>(passedTaken);
    // What is neither of no category nor drafted was passed for its category: cursor at 5, pick at
    // 12, 1 without category and 2 drafted leave 4.
    why->filled = static_cast<int>(pick - open - passedNone - passedTaken);
    if (why->filled == 0) return found;
    // Where each position passed over first appears: every open place
    // before the pick is of a category not accepted.
    static constexpr std::array<int, 11> kPositionsIn = positionsInCategory();
    std::array<std::pair<std::size_t, std::uint8_t>, 16> firstSeen{};
    std::size_t seen = 0;
    for (std::size_t c = 1; c <= 10; ++c) {
        if (accepted[c]) continue;
        const std::uint64_t* bits = r.category.data() + c * words_;
        std::array<bool, 16> named{};
        int left = kPositionsIn[c];
        std::size_t q = open;
        while (left > 0) {
            // Jumps straight to the next undrafted place of this category, and gives up at the
            // pick or once all the category's positions are named.
            q = firstWhere(q, [&](std::size_t w) { return bits[w] & ~drafted[w]; });
            if (q >= pick) break;
            const std::uint8_t number = entries_[r.ranked[q]].positionNumber;
            if (!named[number & 15u]) {
                named[number & 15u] = true;
                firstSeen[seen++] = {q, number};
                --left;
            }
            ++q;
        }
    }
    // The finds come category by category; sorting the pairs by place puts the labels in
    // best-ranked order. They are appended, so the caller's list should start empty.
    std::sort(firstSeen.begin(), firstSeen.begin() + static_cast<std::ptrdiff_t>(seen));
    for (std::size_t k = 0; k < seen; ++k)
        why->filledPositions.emplace_back(
            positions_detail::kPositions[firstSeen[k].second].shortLabel);
    return found;
}

}  // namespace zandrel
