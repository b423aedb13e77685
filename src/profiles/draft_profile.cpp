/*
 * Gives access to the 16-bit settings of a drafting profile, which is held as raw bytes with one
 * equal block per position group. Getters and setters share the same position helpers, so a bad
 * group or key number throws before any byte is touched. The setters accept any 16-bit value;
 * profileProblem is the separate check of the values. Reading and writing move the byte array as a
 * whole.
 */
#include "profiles/draft_profile.h"

#include <stdexcept>

#include "files/binary_file.h"
#include "files/byte_fields.h"
#include "files/file_error.h"

namespace zandrel {

namespace {

constexpr int kGroups = 14;

// Blocks follow one another from byte 0, so group 1 adds nothing and each later group adds one
// block size.
std::size_t wordPosition(int group, int offset) {
    if (group < 1 || group > kGroups)
        throw std::out_of_range("position group " + std::to_string(group) + " does not exist");
    return static_cast<std::size_t>(ProfileLayout::kBlockSize * (group - 1) + offset);
}

std::size_t keyOffset(int k) {
    if (k < 1 || k > ProfileLayout::kKeyCount)
        throw std::out_of_range("key " + std::to_string(k) + " does not exist");
    // This is an offset inside a group's block, not in the record: key 3 lies 4 bytes after key 1.
    // wordPosition adds the block's start.
    return static_cast<std::size_t>(ProfileLayout::kKeysOffset + 2 * (k - 1));
}

std::int16_t loadWord(const std::array<std::uint8_t, ProfileLayout::kSize>& bytes, std::size_t at) {
    return readInt16(bytes.data() + at);
}

void storeWord(std::array<std::uint8_t, ProfileLayout::kSize>& bytes, std::size_t at,
               std::int16_t value) {
    writeInt16(bytes.data() + at, value);
}

// Indexed by group number less 1, in the order of positionGroup: HB is group 2 and reads "RB"
// here, and the two kicking positions share group 14.
constexpr const char* kGroupLabels[kGroups] = {"QB", "RB", "FB", "TE", "WR", "C", "G",
                                               "T",  "DE", "DT", "LB", "CB", "S", "K/P"};

}  // namespace

std::int16_t DraftProfile::weight(int group) const {
    return loadWord(bytes, wordPosition(group, ProfileLayout::kWeightOffset));
}

void DraftProfile::setWeight(int group, std::int16_t value) {
    storeWord(bytes, wordPosition(group, ProfileLayout::kWeightOffset), value);
}

std::int16_t DraftProfile::key(int group, int k) const {
    return loadWord(bytes, wordPosition(group, static_cast<int>(keyOffset(k))));
}

void DraftProfile::setKey(int group, int k, std::int16_t code) {
    storeWord(bytes, wordPosition(group, static_cast<int>(keyOffset(k))), code);
}

std::int16_t DraftProfile::youthExperience(int group) const {
    return loadWord(bytes, wordPosition(group, ProfileLayout::kYouthOffset));
}

void DraftProfile::setYouthExperience(int group, std::int16_t value) {
    storeWord(bytes, wordPosition(group, ProfileLayout::kYouthOffset), value);
}

const char* profileGroupLabel(int group) {
    // An unknown group gives an empty label here, where the accessors throw.
    if (group < 1 || group > kGroups) return "";
    return kGroupLabels[group - 1];
}

// Returns the first value outside 0 to 999, going group by group through weight, keys and
// youth/experience, or an empty string when there is none. A weight of -5 in group 2 gives "the
// weight of group RB is -5".
std::string profileProblem(const DraftProfile& profile) {
    constexpr int kLargest = 999;
    auto outside = [](std::int16_t value) { return value < 0 || value > kLargest; };
    for (int g = 1; g <= 14; ++g) {
        const std::string group = std::string(" of group ") + profileGroupLabel(g) + " is ";
        if (outside(profile.weight(g)))
            return "the weight" + group + std::to_string(profile.weight(g));
        for (int k = 1; k <= ProfileLayout::kKeyCount; ++k)
            if (outside(profile.key(g, k)))
                return "key " + std::to_string(k) + group + std::to_string(profile.key(g, k));
        if (outside(profile.youthExperience(g)))
            return "the youth/experience setting" + group +
                   std::to_string(profile.youthExperience(g));
    }
    return {};
}

DraftProfile readProfile(const std::string& path) {
    // Read mode never creates the file, unlike the game's random-access open.
    BinaryFile file(path, BinaryFile::Mode::Read);
    DraftProfile profile;
    // Only the first record is read, so a longer file is accepted and its remaining bytes are
    // ignored.
    if (file.readAt(0, profile.bytes.data(), profile.bytes.size()) != profile.bytes.size())
        throw FileError(path, "not a drafting profile (shorter than 480 bytes)");
    return profile;
}

void writeProfile(const std::string& path, const DraftProfile& profile) {
    // Written in place, not through a temporary file: whatever follows the
    // first record belongs to someone else and must stay where it is.
    BinaryFile file(path, BinaryFile::Mode::Create);
    // Values are stored as they stand; a caller wanting them checked must call profileProblem
    // first.
    file.writeAt(0, profile.bytes.data(), profile.bytes.size());
}

}  // namespace zandrel
