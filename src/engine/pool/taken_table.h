#pragma once
// TakenTable: one entry per pool player in the pool's build order, never
// reordered. A player rostered twice in the template league has two entries;
// his flag lives on the first, so both pool entries read as drafted once he
// is taken.
#include <cstdint>
#include <vector>

namespace zandrel {

class TakenTable {
  public:
    struct Entry {
        std::int16_t player = 0;
        std::int16_t taken = 0;  // 0 available, -1 drafted
    };

    void append(std::int16_t player, std::int16_t positionCode);
    void clear();

    int size() const { return static_cast<int>(entries_.size()); }
    const Entry& entry(int i) const { return entries_.at(i - 1); }  // i = 1..size()

    bool contains(int player) const { return firstIndex(player) != 0; }
    // The flag of the player's first entry; 0 for a player not in the pool.
    std::int16_t takenFlag(int player) const {
        const int i = firstIndex(player);
        return i == 0 ? 0 : entries_[static_cast<std::size_t>(i - 1)].taken;
    }
    bool isTaken(int player) const {
        return player >= 0 && static_cast<std::size_t>(player) < takenByPlayer_.size() &&
               takenByPlayer_[static_cast<std::size_t>(player)] != 0;
    }
    // By player record number: 1 once his first entry is drafted, for the
    // walks that ask of player after player (a number past its end is a
    // player not in the pool).
    const std::vector<std::uint8_t>& takenByPlayer() const { return takenByPlayer_; }
    // Sets the first entry's flag to -1; a player not in the pool is ignored.
    void markDrafted(int player);
    // Every player available again, as before the first pick.
    void clearTaken();
    // The players marked drafted, in the order they were.
    const std::vector<std::int16_t>& draftedInOrder() const { return drafted_; }
    // How many times every player was made available again: the drafted
    // list of an earlier count is not a prefix of today's.
    int clears() const { return clears_; }
    // PositionCode of the player as the pool holds him (0 when not in it).
    std::int16_t positionOf(int player) const;
    // 1-based index of the player's first entry, 0 for none.
    int firstIndex(int player) const {
        if (player < 0 || static_cast<std::size_t>(player) >= firstIndexOf_.size()) return 0;
        return firstIndexOf_[static_cast<std::size_t>(player)];
    }

  private:
    std::vector<Entry> entries_;
    std::vector<std::int16_t> drafted_;
    std::vector<std::int16_t> positions_;  // companion of entries_
    // By player record number: the first entry's index, so a flag is found
    // without walking the table.
    std::vector<int> firstIndexOf_;
    // By player record number: whether his first entry is drafted, one byte
    // each, for the walks that ask of player after player.
    std::vector<std::uint8_t> takenByPlayer_;
    int clears_ = 0;
};

}  // namespace zandrel
