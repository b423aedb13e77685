/*
 * Builds test fixtures as raw bytes and puts them on disk. League and player records gather in two
 * separate in-memory strings, and neither reaches a file until writeTo dumps both into a temporary
 * directory, which has to outlive their use. Teams refer to players only through slot values,
 * which go in without a lookup, so a slot may name a player added later or not at all. Profiles
 * work the same way, with one in-memory record filled group by group and then written.
 */
#include "support/league_builder.h"

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "league/player_record.h"

namespace zandrel {

TempDir::TempDir() {
    // An empty TMPDIR counts as unset; otherwise the directory would land directly under the root.
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zandrel-test-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, NUL-terminated copy of the
    // pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = name.data();
}

TempDir::~TempDir() {
    // The error_code overloads keep filesystem errors from being thrown out of the destructor.
    std::error_code ignored;
    // Tests may have taken permissions away; give them back so removal works.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         !ignored && it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // Each entry is handled before increment descends into it, so a locked directory is
        // readable again in time.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(path_, ignored);
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

// Values run from 0xA0 to 0xEF and repeat every 80 bytes: offsets 0 and 80 both give 0xA0, offset
// 79 gives 0xEF.
std::uint8_t LeagueBuilder::fillerByte(std::size_t recordOffset) {
    // Never 'T', so the filler cannot form a stray tag.
    return static_cast<std::uint8_t>(0xA0 + recordOffset % 0x50);
}

LeagueBuilder& LeagueBuilder::addBytes(const std::string& raw) {
    league_ += raw;
    return *this;
}

LeagueBuilder& LeagueBuilder::addGap(std::size_t n, char fill) {
    league_.append(n, fill);
    return *this;
}

int LeagueBuilder::addTeam(const std::string& name, std::initializer_list<std::int16_t> slots) {
    return addTeam(name, std::vector<std::int16_t>(slots));
}

int LeagueBuilder::addTeam(const std::string& name, const std::vector<std::int16_t>& slots) {
    // The cursor is simply the end of league_.
    return putTeamAt(league_.size(), name, slots);
}

int LeagueBuilder::putTeamAt(std::size_t pos, const std::string& name,
                             const std::vector<std::int16_t>& slots) {
    if (name.size() > TeamLayout::kNameSize) throw std::invalid_argument("team name too long");
    if (slots.size() > TeamLayout::kSlotCount) throw std::invalid_argument("too many slots");
    TeamRecord record;
    // Filler goes over the whole record first; the tag, name and slots then overwrite their own
    // parts, so this has to stay ahead of them.
    for (std::size_t k = 0; k < record.bytes.size(); ++k) record.bytes[k] = fillerByte(k);
    std::memcpy(record.bytes.data() + TeamLayout::kTagOffset, "T00:", 4);
    // Clearing the full field removes the filler, which leaves a shorter name NUL-padded.
    std::memset(record.bytes.data() + TeamLayout::kNameOffset, 0, TeamLayout::kNameSize);
    std::memcpy(record.bytes.data() + TeamLayout::kNameOffset, name.data(), name.size());
    // Slots count from 1 but the vector from 0: with two values given, slots 1 and 2 take them and
    // slot 3 onwards gets 0.
    for (int c = 1; c <= TeamLayout::kSlotCount; ++c)
        record.setSlot(c, c <= static_cast<int>(slots.size()) ? slots[c - 1] : 0);
    // Only ever grows the league, so a record placed inside existing bytes overwrites them and
    // keeps what follows.
    if (league_.size() < pos + record.bytes.size()) league_.resize(pos + record.bytes.size(), '\0');
    std::memcpy(league_.data() + pos, record.bytes.data(), record.bytes.size());
    return static_cast<int>(pos) + 1;
}

void LeagueBuilder::setNameField(int offset, const std::string& exactly17) {
    if (exactly17.size() != TeamLayout::kNameSize)
        throw std::invalid_argument("a name field is 17 bytes");
    // Takes the 1-based position that addTeam and putTeamAt return; the record must already be in
    // league_.
    std::memcpy(league_.data() + offset - 1 + TeamLayout::kNameOffset, exactly17.data(),
                exactly17.size());
}

int LeagueBuilder::addPlayer(const std::string& first, const std::string& last,
                             std::int16_t positionCode, const Ratings& actual,
                             const Ratings& potential, int years) {
    if (first.size() > PlayerLayout::kNameSize || last.size() > PlayerLayout::kNameSize)
        throw std::invalid_argument("player name too long");
    PlayerRecord record;
    std::memcpy(record.bytes.data() + PlayerLayout::kPotentialOffset, potential.data(), 8);
    std::memcpy(record.bytes.data() + PlayerLayout::kActualOffset, actual.data(), 8);
    // One byte holds the years, so only 0 to 255 survive unchanged.
    record.bytes[PlayerLayout::kYearsOffset] = static_cast<std::uint8_t>(years);
    auto code = static_cast<std::uint16_t>(positionCode);
    // The low byte goes first: 0x0102 is stored as 02 01.
    record.bytes[PlayerLayout::kPositionOffset] = static_cast<std::uint8_t>(code & 0xFF);
    record.bytes[PlayerLayout::kPositionOffset + 1] = static_cast<std::uint8_t>(code >> 8);
    std::memcpy(record.bytes.data() + PlayerLayout::kFirstNameOffset, first.data(), first.size());
    std::memcpy(record.bytes.data() + PlayerLayout::kLastNameOffset, last.data(), last.size());
    players_.append(reinterpret_cast<const char*>(record.bytes.data()), record.bytes.size());
    // Counted after the append, so the total is also the new record's 1-based number.
    return playerCount();
}

int LeagueBuilder::addPlayer(std::int16_t positionCode, std::uint8_t rating, int years) {
    // Counted before the append, hence the + 1: the first player is named "Player No1".
    int n = playerCount() + 1;
    Ratings ratings;
    ratings.fill(rating);
    return addPlayer("Player", "No" + std::to_string(n), positionCode, ratings, ratings, years);
}

LeagueBuilder& LeagueBuilder::addPlayerBytes(const std::string& raw) {
    players_ += raw;
    return *this;
}

std::string LeagueBuilder::writeTo(const TempDir& dir, const std::string& base) const {
    std::string league = dir.file(base + ".LGE");
    writeBytes(league, league_);
    writeBytes(dir.file(base + ".PYR"), players_);
    return league;
}

ProfileBuilder::ProfileBuilder() { all(100, {1, 2, 3, 4, 5, 6, 7, 8}, 5); }

ProfileBuilder& ProfileBuilder::all(std::int16_t weight, const std::array<std::int16_t, 8>& keys,
                                    std::int16_t youth) {
    // Overwrites all the groups, so call this before any group() whose values should stay.
    for (int g = 1; g <= 14; ++g) group(g, weight, keys, youth);
    return *this;
}

ProfileBuilder& ProfileBuilder::group(int g, std::int16_t weight,
                                      const std::array<std::int16_t, 8>& keys, std::int16_t youth) {
    profile_.setWeight(g, weight);
    for (int k = 1; k <= 8; ++k) profile_.setKey(g, k, keys[static_cast<std::size_t>(k - 1)]);
    profile_.setYouthExperience(g, youth);
    return *this;
}

std::string ProfileBuilder::writeTo(const std::string& path) const {
    writeProfile(path, profile_);
    return path;
}

}  // namespace zandrel
