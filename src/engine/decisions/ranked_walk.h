#pragma once
// The walk down a team's ranked block to its pick, by places held as bits.
//
// The plain walk (DecisionModel's reference) reads the block record by
// record from the team's cursor: each record's category, then whether its
// player is drafted. Once a team's needs fill, most records it passes are of
// categories it no longer accepts, and it passes them again at every one of
// its turns: some 480 records a pick at 111 teams.
//
// Here each ranking that two teams or more hold (teams that rank alike, as
// the repeated passes of one profile do) keeps, place by place, a bit set
// for every category (0 for no category) and one of the places whose player
// is drafted, kept up from the taken table's list of the drafted. The pick
// is the first place of an accepted category whose bit is not drafted, found
// 64 places at a time; what the plain walk counts on its way (drafted, no
// position, not accepted) is counted from the same words, and the positions
// passed over are read only where each first appears. Both walks give the
// same pick, the same cursor and the same reasons; the tests hold them
// together. A ranking only one team holds keeps the plain walk: its bits,
// made and kept up with every draft, cost more than its 45 walks.
//
// What it buys, a whole 111-team `zandrel draft --snake --output` on tmpfs
// of one profile, pinned, against the plain walk: wall 25 -> 21 ms median
// (DecisionModel 23% of the samples before); with a profile per team no
// ranking is shared and nothing changes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/decisions/pick_reason.h"
#include "engine/pool/taken_table.h"

namespace zandrel {

class RankedWalks {
  public:
    // What the walk reads of a pool entry.
    struct EntryFacts {
        std::int16_t player = 0;
        std::uint8_t category = 0;        // 0 for none
        std::uint8_t positionNumber = 0;  // the position's high byte
    };
    // A team's place in its block, as DecisionModel keeps it: every record
    // before the cursor is drafted or of no category.
    struct Cursor {
        std::size_t place = 0;
        int takenBefore = 0;
        int noPositionBefore = 0;
    };
    struct Found {
        std::size_t place = 0;  // the pick's place, or the block's size for none
        long long examined = 0;
    };

    // `ranked[t]` is team t's block as entry numbers (null: no block);
    // teams whose pointers are equal share a ranking.
    RankedWalks(const std::vector<EntryFacts>& entries,
                const std::vector<const std::uint16_t*>& ranked);

    // Team t's pick among the accepted categories (index 1..10), its cursor
    // moved past what can never be the pick again; with `why`, the counts
    // and the positions passed over (rank and score are the caller's).
    Found walk(int team, const std::array<bool, 11>& accepted, const TakenTable& taken,
               Cursor& cursor, PickReason* why);
    // Every drafted bit cleared, for a taken table that was cleared.
    void clearTaken();

    // Whether team t's walks are taken here: its ranking is held by two
    // teams or more (a team's own pays more for its bits than its walks
    // cost; the plain walk takes it).
    bool walks(int team) const {
        return team >= 0 && static_cast<std::size_t>(team) < rankingOf_.size() &&
               rankingOf_[static_cast<std::size_t>(team)] >= 0;
    }
    // False when a block is not the pool's entries each once (a block not
    // yet written): the plain walk must take those.
    bool usable() const { return usable_; }

  private:
    struct Ranking {
        const std::uint16_t* ranked = nullptr;
        std::vector<std::uint16_t> placeOf;   // by entry number
        std::vector<std::uint64_t> taken;     // by place
        std::vector<std::uint64_t> category;  // category c's places at c * words_
        std::size_t followed = 0;             // drafted entries marked so far
    };
    // Marks in the ranking the entries drafted since it was last walked:
    // each ranking is brought up to date only when one of its teams walks,
    // its places at hand, rather than every ranking at every draft.
    void follow(const TakenTable& taken, Ranking& r);
    // The first place from `from` on whose bit is set in bitsOf(word), or
    // the block's size.
    template <typename Bits>
    std::size_t firstWhere(std::size_t from, Bits bitsOf) const;
    // How many bits of bitsOf(word) are set in places [from, to).
    template <typename Bits>
    std::size_t countWhere(std::size_t from, std::size_t to, Bits bitsOf) const;

    const std::vector<EntryFacts>& entries_;
    std::size_t places_ = 0;
    std::size_t words_ = 0;
    std::vector<Ranking> rankings_;
    std::vector<int> rankingOf_;  // by team, -1 for none
    // The entries of each player: the first, and the next of the same player.
    std::vector<int> firstEntryOf_;
    std::vector<int> nextEntry_;
    // The entries of the drafted players, in the order they were drafted,
    // and how many of the taken table's drafted players they stand for.
    std::vector<std::uint16_t> draftedEntries_;
    std::size_t followedPlayers_ = 0;
    std::uint64_t lastWord_ = 0;  // the places of the last word
    bool usable_ = true;
};

}  // namespace zandrel
