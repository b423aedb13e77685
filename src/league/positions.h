#pragma once
// The fifteen position codes and what the program derives from them. Any
// other code is an unknown position: category 0, group 0, empty labels.
#include <array>
#include <cstdint>

namespace zandrel {

namespace positions_detail {

struct PositionInfo {
    std::int16_t code;
    int category;
    int group;
    const char* shortLabel;
    const char* rosterLabel;
};

// The high byte is the position number; the low byte repeats it or names the
// unit (0x0F backs, 0x10 receivers, 0x11 offensive line, 0x12 defensive line,
// 0x13 defensive backs). Only the whole word is ever compared.
inline constexpr std::array<PositionInfo, 15> kPositions{{
    {0x0000, 1, 1, "QB", "QB"},
    {0x010F, 2, 3, "FB", "FB"},
    {0x020F, 2, 2, "HB", "HB"},
    {0x0310, 3, 4, "TE", "TE"},
    {0x0410, 3, 5, "WR", "WR"},
    {0x0511, 4, 6, "CC", "C"},
    {0x0611, 5, 7, "GG", "G"},
    {0x0711, 5, 8, "TT", "T"},
    {0x0812, 6, 9, "DE", "DE"},
    {0x0912, 6, 10, "DT", "DT"},
    {0x0A0A, 7, 11, "LB", "LB"},
    {0x0B13, 8, 12, "CB", "CB"},
    {0x0C13, 8, 13, "SS", "SS"},
    {0x0D0D, 9, 14, "KK", "K"},
    {0x0E0E, 10, 14, "PP", "P"},
}};

inline constexpr PositionInfo kUnknown{-1, 0, 0, "", ""};

// The table stands in order of the position number, so the high byte finds
// the one entry the word can be.
inline const PositionInfo& lookUp(std::int16_t code) {
    const int number = static_cast<std::uint16_t>(code) >> 8;
    if (number < static_cast<int>(kPositions.size()) &&
        kPositions[static_cast<std::size_t>(number)].code == code)
        return kPositions[static_cast<std::size_t>(number)];
    return kUnknown;
}

}  // namespace positions_detail

inline int positionCategory(std::int16_t code) {  // 1..10 or 0
    return positions_detail::lookUp(code).category;
}
inline int positionGroup(std::int16_t code) {  // 1..14 or 0
    return positions_detail::lookUp(code).group;
}
inline const char* positionShortLabel(std::int16_t code) {  // two characters or ""
    return positions_detail::lookUp(code).shortLabel;
}
inline const char* positionRosterLabel(std::int16_t code) {  // one or two characters or ""
    return positions_detail::lookUp(code).rosterLabel;
}

// The names of the position categories 1..10, as the needs line and the find
// codes give them ("QB" ... "P"); "" for any other number.
inline const char* categoryName(int category) {
    static constexpr std::array<const char*, 10> kNames = {"QB", "RB", "R",  "C", "G/T",
                                                           "DL", "LB", "DB", "K", "P"};
    return category >= 1 && category <= 10 ? kNames[static_cast<std::size_t>(category - 1)] : "";
}

constexpr int kCategoryCount = 10;
constexpr int kGroupCount = 14;

}  // namespace zandrel
