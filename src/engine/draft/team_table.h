#pragma once
// A table by team number or draft position, 1..N, as the program's own
// tables are indexed: entry 0 is there and unused, an index is an int, and
// one outside 0..N throws std::out_of_range.
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace zandrel {

template <typename T>
class TeamTable {
  public:
    TeamTable() = default;
    explicit TeamTable(int count, const T& fill = T{})
        : entries_(static_cast<std::size_t>(count < 0 ? 0 : count) + 1, fill) {}

    // From a plain vector whose entry 0 is the unused one.
    static TeamTable fromEntries(std::vector<T> entries) {
        TeamTable table;
        if (!entries.empty()) table.entries_ = std::move(entries);
        return table;
    }

    int count() const { return static_cast<int>(entries_.size()) - 1; }
    T& operator[](int i) { return entries_.at(slot(i)); }
    const T& operator[](int i) const { return entries_.at(slot(i)); }
    // Entry 0 included, for callers that take the plain vector.
    const std::vector<T>& entries() const { return entries_; }

  private:
    static std::size_t slot(int i) {
        if (i < 0) throw std::out_of_range("a team table has no entry below 0");
        return static_cast<std::size_t>(i);
    }

    std::vector<T> entries_ = std::vector<T>(1);
};

}  // namespace zandrel
