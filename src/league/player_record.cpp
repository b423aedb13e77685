#include "league/player_record.h"

#include <stdexcept>

namespace {

constexpr std::array<const char*, 9> kAttributeTexts{"AC", "AG", "DI", "EN", "HA",
                                                     "IN", "SP", "ST", "--"};

std::size_t ratingIndex(int base, int attribute) {
    if (attribute < 1 || attribute > kAttributeCount)
        throw std::out_of_range("attribute " + std::to_string(attribute) + " does not exist");
    return static_cast<std::size_t>(base + attribute - 1);
}

std::string withoutTrailingBlanks(std::string text) {
    auto end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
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
    return static_cast<std::int16_t>(bytes[PlayerLayout::kPositionOffset] |
                                     (bytes[PlayerLayout::kPositionOffset + 1] << 8));
}

std::string PlayerRecord::firstName() const {
    return nameFieldValue(bytes.data() + PlayerLayout::kFirstNameOffset, PlayerLayout::kNameSize);
}

std::string PlayerRecord::lastName() const {
    return nameFieldValue(bytes.data() + PlayerLayout::kLastNameOffset, PlayerLayout::kNameSize);
}

std::string nameFieldValue(const std::uint8_t* field, int width) {
    int length = 0;
    while (length < width && field[length] != 0) ++length;
    return std::string(reinterpret_cast<const char*>(field), static_cast<std::size_t>(length));
}

std::string shownFirstName(const PlayerRecord& record) {
    return withoutTrailingBlanks(record.firstName());
}

std::string shownLastName(const PlayerRecord& record) {
    return withoutTrailingBlanks(record.lastName());
}

std::string playerFullName(const PlayerRecord& record) {
    return shownFirstName(record) + " " + shownLastName(record);
}

char listInitial(const PlayerRecord& record) {
    return static_cast<char>(record.bytes[PlayerLayout::kFirstNameOffset]);
}

std::string listSurname(const PlayerRecord& record) {
    constexpr std::size_t kWidth = 12;
    std::string surname = withoutTrailingBlanks(record.lastName());
    surname.resize(kWidth, ' ');
    return surname;
}
