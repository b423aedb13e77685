#pragma once
// The 480-byte drafting profile: fifteen 32-byte blocks, block g (1..14) for
// position group g. Words are signed 16-bit little-endian. Unused bytes are
// kept as they stand.
#include <array>
#include <cstdint>
#include <string>

namespace zandrel {

namespace ProfileLayout {
constexpr int kSize = 480;
constexpr int kBlockSize = 32;
constexpr int kWeightOffset = 0;
constexpr int kKeysOffset = 2;  // eight words
constexpr int kYouthOffset = 18;
constexpr int kKeyCount = 8;
}  // namespace ProfileLayout

struct DraftProfile {
    std::array<std::uint8_t, ProfileLayout::kSize> bytes{};

    std::int16_t weight(int group) const;  // group 1..14
    void setWeight(int group, std::int16_t value);
    std::int16_t key(int group, int k) const;  // k = 1..8
    void setKey(int group, int k, std::int16_t code);
    std::int16_t youthExperience(int group) const;
    void setYouthExperience(int group, std::int16_t value);
};

// Editor labels of the 14 groups: "QB", "RB", "FB", ... "S", "K/P".
const char* profileGroupLabel(int group);

// Empty when every group's weight, keys and youth/experience setting are the
// small whole numbers a profile holds (0 to 999: values the editor cannot show,
// such as a weight of 250, still count); otherwise what gives the file away,
// such as "key 2 of group QB is 21504". The first 480 bytes of a league or a
// player file hold text and offsets, which read as far larger words.
std::string profileProblem(const DraftProfile& profile);

// Reads record 1. A missing file or one shorter than 480 bytes throws
// FileError naming the file; nothing is ever created.
DraftProfile readProfile(const std::string& path);
// Writes record 1: the file is created when missing, and only its first 480
// bytes are replaced.
void writeProfile(const std::string& path, const DraftProfile& profile);

}  // namespace zandrel
