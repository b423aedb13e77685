/*
 * Decodes ratings, codes and names straight from the bytes of a player record, without keeping any
 * decoded copy. Ratings go through one range-checked index, and both name fields are cut at the
 * first NUL. The shown forms also drop trailing blanks, and the full name and list surname are
 * built from those.
 */
#include "league/player_record.h"

#include <stdexcept>

#include "files/byte_fields.h"

namespace zandrel {

namespace {

constexpr std::array<const char*, 9> kAttributeTexts{"AC", "AG", "DI", "EN", "HA",
                                                     "IN", "SP", "ST", "--"};

// Turns a 1-based attribute into a byte index: attribute 3 is byte 8 among the potentials and byte
// 16 among the actuals. The "no attribute" code 9 is rejected here, though it has a text.
std::size_t ratingIndex(int base, int attribute) {
    if (attribute < 1 || attribute > kAttributeCount)
        throw std::out_of_range("attribute " + std::to_string(attribute) + " does not exist");
    return static_cast<std::size_t>(base + attribute - 1);
}

// The NUL is looked for before blanks are trimmed, so bytes after it never count. The view points
// into the record and must not outlive it; an all-blank field gives an empty view.
std::string_view shownNameView(const std::uint8_t* field) {
    std::size_t length = 0;
    while (length < PlayerLayout::kNameSize && field[length] != 0) ++length;
    while (length > 0 && field[length - 1] == ' ') --length;
    return {reinterpret_cast<const char*>(field), length};
}

}  // namespace

const char* attributeCodeText(int code) {
    if (code < 1 || code > kNoAttribute) return "";
    return kAttributeTexts[static_cast<std::size_t>(code - 1)];
}

std::uint8_t PlayerRecord::potential(int attribute) const {
    return bytes[ratingIndex(PlayerLayout::kPotentialOffset, attribute)];
}

std::uint8_t PlayerRecord::actual(int attribute) const {
    return bytes[ratingIndex(PlayerLayout::kActualOffset, attribute)];
}

std::uint8_t PlayerRecord::years() const { return bytes[PlayerLayout::kYearsOffset]; }

std::int16_t PlayerRecord::positionCode() const {
    return readInt16(bytes.data() + PlayerLayout::kPositionOffset);
}

std::string PlayerRecord::firstName() const {
    return nameFieldValue(bytes.data() + PlayerLayout::kFirstNameOffset, PlayerLayout::kNameSize);
}

std::string PlayerRecord::lastName() const {
    return nameFieldValue(bytes.data() + PlayerLayout::kLastNameOffset, PlayerLayout::kNameSize);
}

// Trailing blanks stay in the value, unlike in the shown names.
std::string nameFieldValue(const std::uint8_t* field, int width) {
    int length = 0;
    while (length < width && field[length] != 0) ++length;
    return std::string(reinterpret_cast<const char*>(field), static_cast<std::size_t>(length));
}

std::string_view shownFirstNameView(const PlayerRecord& record) {
    return shownNameView(record.bytes.data() + PlayerLayout::kFirstNameOffset);
}

std::string_view shownLastNameView(const PlayerRecord& record) {
    return shownNameView(record.bytes.data() + PlayerLayout::kLastNameOffset);
}

std::string shownFirstName(const PlayerRecord& record) {
    return std::string(shownFirstNameView(record));
}

std::string shownLastName(const PlayerRecord& record) {
    return std::string(shownLastNameView(record));
}

std::string playerFullName(const PlayerRecord& record) {
    const std::string_view first = shownFirstNameView(record);
    const std::string_view last = shownLastNameView(record);
    std::string name;
    name.reserve(first.size() + 1 + last.size());
    name += first;
    // The blank is added even when one name is empty, so an empty first name gives a leading
    // blank.
    name += ' ';
    name += last;
    return name;
}

char listInitial(const PlayerRecord& record) {
    return static_cast<char>(record.bytes[PlayerLayout::kFirstNameOffset]);
}

std::string listSurname(const PlayerRecord& record) {
    constexpr std::size_t kWidth = 12;
    std::string surname(shownLastNameView(record));
    // resize both pads and cuts: "Lee" gains nine blanks, and a full 13-character name loses its
    // last character.
    surname.resize(kWidth, ' ');
    return surname;
}

}  // namespace zandrel
