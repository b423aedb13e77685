#pragma once
// The 51-byte player record of the player file (read only).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zandrel {

namespace PlayerLayout {
constexpr int kSize = 51;
constexpr int kPotentialOffset = 6;  // 8 bytes, attribute order AC AG DI EN HA IN SP ST
constexpr int kActualOffset = 14;    // 8 bytes, same order
constexpr int kYearsOffset = 22;
constexpr int kPositionOffset = 23;  // 16-bit
constexpr int kFirstNameOffset = 25;
constexpr int kLastNameOffset = 38;
constexpr int kNameSize = 13;
}  // namespace PlayerLayout

// Attribute codes 1..8 in stored order; 9 is "no attribute".
constexpr int kAttributeCount = 8;
constexpr int kNoAttribute = 9;
// "AC", "AG", "DI", "EN", "HA", "IN", "SP", "ST" for 1..8, "--" for 9, "" otherwise.
const char* attributeCodeText(int code);

struct PlayerRecord {
    std::array<std::uint8_t, PlayerLayout::kSize> bytes{};

    std::uint8_t potential(int attribute) const;  // attribute 1..8
    std::uint8_t actual(int attribute) const;     // attribute 1..8
    std::uint8_t years() const;
    std::int16_t positionCode() const;
    std::string firstName() const;  // name value: bytes before the first NUL
    std::string lastName() const;
};

// The characters of a fixed text field before its first NUL (all of them when
// there is none).
std::string nameFieldValue(const std::uint8_t* field, int width);
// The first or last name value, trailing blanks removed, as names are shown.
std::string shownFirstName(const PlayerRecord& record);
std::string shownLastName(const PlayerRecord& record);
// The same, as views of the record's bytes.
std::string_view shownFirstNameView(const PlayerRecord& record);
std::string_view shownLastNameView(const PlayerRecord& record);
// First and last name values, trailing blanks removed, joined by one blank.
std::string playerFullName(const PlayerRecord& record);
// The first byte of FirstName (may be NUL).
char listInitial(const PlayerRecord& record);
// Last-name value, trailing blanks removed, blank-padded or cut to 12.
std::string listSurname(const PlayerRecord& record);

}  // namespace zandrel
