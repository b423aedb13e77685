/*
 * Builds the sample league, its player file and a default profile as byte strings in memory.
 * makeSampleLeague walks the teams in order, appending a team record to the league and that team's
 * players to the player file, while one running player number ties the slots to the records. The
 * random values come from a single generator passed by reference, so an added, dropped or moved
 * draw changes the bytes after it. A closing scan checks the league; the profile comes from a
 * fixed table and uses no draws.
 */
#include "cli/sample_league.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "files/byte_fields.h"
#include "league/league_file.h"
#include "league/player_record.h"
#include "league/team_record.h"
#include "profiles/draft_profile.h"
#include "progress/progress_sink.h"

namespace zandrel {

namespace {

// xorshift32: our own generator, because the standard distributions may give
// other numbers with another library and the sample must not change.
class SampleRandom {
  public:
    // The seed must not be 0: shifts and exclusive-ors of 0 give 0 again, and the generator would
    // never leave it.
    explicit SampleRandom(std::uint32_t seed) : state_(seed) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Gives 0 to n - 1; n must be positive. The remainder is taken unsigned, so a state above the
    // int range cannot give a negative result.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    // Both ends are included: between(5, 22) is 5 + below(18), so 5 to 22.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // A byte for the parts of a record the program never reads; never 'T', so
    // no stray team tag can appear.
    std::uint8_t filler(int limit) {
        // 'T' is 84, so only a limit above 84 can draw it; it then becomes 85.
        auto b = static_cast<std::uint8_t>(below(limit));
        return b == 'T' ? static_cast<std::uint8_t>('T' + 1) : b;
    }

  private:
    std::uint32_t state_;
};

enum Attribute { AC, AG, DI, EN, HA, IN, SP, ST };

// One row of the roster: how many players of a position each team gets, and how their ratings are
// drawn. The perTeam counts must add up to TeamLayout::kSlotCount, or the slots of a team would
// point at another team's players.
struct PositionPlan {
    std::int16_t code;
    int perTeam;
    // 3: what the position lives on, 2: useful, 1: hardly matters.
    std::array<int, 8> emphasis;  // AC AG DI EN HA IN SP ST
};

// Per team: 3 QB, 3 HB, 2 FB, 2 TE, 5 WR, 2 C, 3 G, 3 T, 3 DE, 3 DT, 6 LB,
// 4 CB, 4 SS, K, P = 45, each category above the draft's need of
// 2/3/5/1/5/4/5/7/1/1, so a full draft of 28 teams never runs short.
const std::array<PositionPlan, 15> kRosterPlan{{
    {0x0000, 3, {2, 2, 3, 1, 3, 3, 1, 1}},  // QB
    {0x020F, 3, {3, 3, 1, 2, 2, 1, 3, 2}},  // HB
    {0x010F, 2, {2, 2, 1, 2, 2, 1, 2, 3}},  // FB
    {0x0310, 2, {2, 2, 1, 2, 3, 1, 2, 3}},  // TE
    {0x0410, 5, {3, 3, 1, 2, 3, 1, 3, 1}},  // WR
    {0x0511, 2, {1, 2, 3, 2, 1, 3, 1, 3}},  // C
    {0x0611, 3, {1, 3, 2, 2, 1, 1, 1, 3}},  // G
    {0x0711, 3, {1, 3, 3, 2, 1, 1, 1, 3}},  // T
    {0x0812, 3, {3, 3, 1, 2, 1, 1, 3, 3}},  // DE
    {0x0912, 3, {2, 3, 1, 2, 1, 1, 1, 3}},  // DT
    {0x0A0A, 6, {2, 3, 1, 2, 1, 3, 3, 3}},  // LB
    {0x0B13, 4, {3, 3, 1, 2, 3, 1, 3, 1}},  // CB
    {0x0C13, 4, {2, 3, 1, 2, 2, 3, 3, 2}},  // SS
    {0x0D0D, 1, {3, 1, 3, 1, 1, 1, 1, 3}},  // K
    {0x0E0E, 1, {3, 1, 3, 1, 1, 1, 1, 3}},  // P
}};

const std::array<const char*, kSampleTeams> kTeamNames{
    "Avalon Stags",     "Brightwater Owls", "Cedar Falls Elk",  "Dunmore Pilots",
    "Eastport Gulls",   "Fairhaven Bison",  "Glenrock Miners",  "Harbor City Rams",
    "Ironwood Hawks",   "Juniper Foxes",    "Kingsbridge Oxen", "Lakeshore Pikes",
    "Marlow Comets",    "Northgate Wolves", "Oakridge Badgers", "Pine Bluff Crows",
    "Quarry Hill Yaks", "Redcliff Herons",  "Stonebay Sharks",  "Tidewater Otters",
    "Upland Falcons",   "Valemont Lynx",    "Westbrook Mules",  "Yarrow Vipers",
    "Zephyr Bay Cats",  "Ambervale Moose",  "Silverton Jays",   "Copperton Storm",
};

const std::array<const char*, 48> kFirstNames{
    "Aaron", "Ben",    "Carl",   "Dale",   "Eddie",   "Frank",  "Gary",    "Hank",
    "Ike",   "Jake",   "Kurt",   "Lonny",  "Marty",   "Ned",    "Otis",    "Pete",
    "Quinn", "Ray",    "Sam",    "Troy",   "Ulis",    "Vince",  "Walt",    "Xavier",
    "Yancy", "Zack",   "Andre",  "Bobby",  "Curtis",  "Darryl", "Emmett",  "Floyd",
    "Gus",   "Harvey", "Irving", "Jerome", "Keith",   "Leroy",  "Monte",   "Nate",
    "Orson", "Percy",  "Reggie", "Stan",   "Terrell", "Vern",   "Wendell", "Christopher",
};

const std::array<const char*, 64> kLastNames{
    "Abbott",      "Barlow",        "Calloway",  "Dempsey",    "Ellison",    "Fairbanks",
    "Garrity",     "Holloway",      "Ingram",    "Jessup",     "Kowalski",   "Lindqvist",
    "Mahoney",     "Norwood",       "Oakes",     "Pruitt",     "Quarles",    "Rasmussen",
    "Sheffield",   "Thornbury",     "Upshaw",    "Vance",      "Whitlock",   "Yates",
    "Zimmer",      "Ashcroft",      "Boudreaux", "Crenshaw",   "Dunleavy",   "Eckhart",
    "Fontaine",    "Gallagher",     "Hargrove",  "Isaacs",     "Jablonski",  "Kincaid",
    "Lattimore",   "McAllister",    "Nakamura",  "Ogilvie",    "Pendleton",  "Radcliffe",
    "Satterfield", "Tillman",       "Underwood", "Villanueva", "Wainwright", "Yarbrough",
    "Zeller",      "Featherstones", "Brandt",    "Coyle",      "Dorsey",     "Emery",
    "Fischer",     "Grady",         "Hutchins",  "Ivey",       "Jolly",      "Keller",
    "Lund",        "Moody",         "Nix",       "Orr",
};

constexpr std::size_t kHeaderSize = 160;
constexpr std::size_t kTrailerSize = 240;

void putWord(std::uint8_t* at, int value) { writeInt16(at, static_cast<std::int16_t>(value)); }

// The title fills bytes 0 to 23 without its terminating zero; its last byte, 0x1A, is the DOS
// end-of-text mark, where TYPE stops. Bytes 32 and 33 hold the team count and the 45 players per
// team, and filler starts at 40. The gaps stay zero.
std::string headerBytes(SampleRandom& random) {
    std::string header(kHeaderSize, '\0');
    const char title[] = "ZANDREL SAMPLE LEAGUE\r\n\x1a";
    std::memcpy(header.data(), title, sizeof title - 1);
    header[32] = static_cast<char>(kSampleTeams);
    header[33] = 45;
    for (std::size_t k = 40; k < kHeaderSize; ++k) header[k] = static_cast<char>(random.filler(64));
    return header;
}

TeamRecord teamRecord(int team, int firstPlayer, SampleRandom& random) {
    TeamRecord record;
    // Filler goes over the whole record first; the fields below then overwrite their places. The
    // other way round it would destroy them.
    for (auto& b : record.bytes) b = random.filler(100);
    putWord(record.bytes.data(), team);
    std::memcpy(record.bytes.data() + TeamLayout::kTagOffset, "T00:", 4);
    const char* name = kTeamNames[static_cast<std::size_t>(team - 1)];
    // Clears the filler from the name field, so that a name shorter than the field is followed by
    // zeros.
    std::memset(record.bytes.data() + TeamLayout::kNameOffset, 0, TeamLayout::kNameSize);
    std::memcpy(record.bytes.data() + TeamLayout::kNameOffset, name, std::strlen(name));
    // Slots hold consecutive player numbers plus the bias. Team 2 starts at player 46, so its slot
    // 1 holds 46 + kPlayerBias and its slot 45 holds 90 + kPlayerBias.
    for (int c = 1; c <= TeamLayout::kSlotCount; ++c)
        record.setSlot(c, static_cast<std::int16_t>(firstPlayer + c - 1 + TeamLayout::kPlayerBias));
    return record;
}

// The upper bound matters for potentials: an actual rating of 97 with a growth of 28 would be 125
// and is stored as 99.
std::uint8_t clampRating(int value) { return static_cast<std::uint8_t>(std::clamp(value, 5, 99)); }

// Draws years, quality, ratings and names in turn. Years is 1 plus the smaller of two draws from 0
// to 14, so 1 to 15: 125 of the 225 equally likely pairs give 5 or less, and just one gives 15.
PlayerRecord playerRecord(const PositionPlan& plan, int team, int jersey, SampleRandom& random) {
    PlayerRecord record;
    record.bytes[0] = static_cast<std::uint8_t>(jersey);
    record.bytes[1] = static_cast<std::uint8_t>(team);

    // Skewed towards the young: most players are in their first seasons.
    int years = 1 + std::min(random.below(15), random.below(15));
    // One value for the whole player, so the ratings that matter to the position rise and fall
    // together.
    int quality = random.between(30, 75);
    for (int a = 0; a < 8; ++a) {
        int actual = 0;
        // With a quality of 60, emphasis 3 gives 65 to 82 and emphasis 2 gives 48 to 63. The rest
        // are 12 to 45 whatever the quality.
        switch (plan.emphasis[static_cast<std::size_t>(a)]) {
            case 3:
                actual = quality + random.between(5, 22);
                break;
            case 2:
                actual = quality * 4 / 5 + random.between(0, 15);
                break;
            default:
                actual = random.between(12, 45);
                break;
        }
        // Young players have room to grow; veterans may be past their best.
        int growth = std::max(0, 9 - years) * random.between(0, 3) + random.between(0, 4);
        // Growth shrinks with the years: a player in year 3 who draws 2 and 1 gains 6 * 2 + 1 =
        // 13. From year 9 on the first factor is 0 and at most 4 remains.
        int potential = actual + growth;
        // From year 12 on, one draw in three puts the potential 1 to 5 below the actual rating.
        // Younger players skip this draw altogether, so the number of draws differs between
        // players.
        if (years >= 12 && random.below(3) == 0) potential = actual - random.between(1, 5);
        record.bytes[static_cast<std::size_t>(PlayerLayout::kActualOffset + a)] =
            clampRating(actual);
        record.bytes[static_cast<std::size_t>(PlayerLayout::kPotentialOffset + a)] =
            clampRating(potential);
    }
    record.bytes[PlayerLayout::kYearsOffset] = static_cast<std::uint8_t>(years);
    putWord(record.bytes.data() + PlayerLayout::kPositionOffset, plan.code);

    // First and last names are drawn independently: 48 * 64 = 3072 pairs for 1260 players, so two
    // players may share a full name.
    const char* first = kFirstNames[static_cast<std::size_t>(random.below(kFirstNames.size()))];
    const char* last = kLastNames[static_cast<std::size_t>(random.below(kLastNames.size()))];
    // Copies no terminating zero and cuts a name at the field size, so a long name cannot run into
    // the next field.
    std::memcpy(record.bytes.data() + PlayerLayout::kFirstNameOffset, first,
                std::min<std::size_t>(std::strlen(first), PlayerLayout::kNameSize));
    std::memcpy(record.bytes.data() + PlayerLayout::kLastNameOffset, last,
                std::min<std::size_t>(std::strlen(last), PlayerLayout::kNameSize));
    return record;
}

// One row of the default profile. Keys count from 1 while Attribute counts from 0, so key 1 stands
// for AC and key 8 for ST.
struct GroupPlan {
    std::int16_t weight;
    std::array<std::int16_t, 8> keys;  // 1..8 = AC..ST, 9 = none
    std::int16_t youth;
};

// What a sensible general manager looks for. A key named twice counts
// twice; kickers are long-lived, so experience is barely held against them.
const std::array<GroupPlan, 14> kDefaultProfile{{
    {150, {5, 6, 3, 5, 9, 9, 9, 9}, 7},  // QB: hands, intelligence, discipline
    {120, {7, 2, 1, 8, 7, 9, 9, 9}, 3},  // RB
    {70, {8, 5, 2, 9, 9, 9, 9, 9}, 4},   // FB
    {90, {5, 8, 7, 9, 9, 9, 9, 9}, 5},   // TE
    {125, {7, 5, 2, 1, 7, 9, 9, 9}, 4},  // WR
    {75, {8, 6, 3, 9, 9, 9, 9, 9}, 7},   // C
    {90, {8, 2, 3, 9, 9, 9, 9, 9}, 6},   // G
    {110, {8, 2, 3, 8, 9, 9, 9, 9}, 6},  // T
    {120, {8, 7, 2, 1, 9, 9, 9, 9}, 5},  // DE
    {105, {8, 2, 1, 8, 9, 9, 9, 9}, 5},  // DT
    {110, {8, 7, 6, 2, 9, 9, 9, 9}, 5},  // LB
    {120, {7, 2, 1, 5, 7, 9, 9, 9}, 4},  // CB
    {100, {7, 6, 2, 8, 9, 9, 9, 9}, 5},  // S
    {50, {1, 8, 3, 1, 9, 9, 9, 9}, 9},   // K/P
}};

std::string profileBytes() {
    DraftProfile profile;
    // The profile numbers groups and keys from 1, the tables from 0. The bound must match the rows
    // of kDefaultProfile.
    for (int g = 1; g <= 14; ++g) {
        const GroupPlan& plan = kDefaultProfile[static_cast<std::size_t>(g - 1)];
        profile.setWeight(g, plan.weight);
        for (int k = 1; k <= 8; ++k)
            profile.setKey(g, k, plan.keys[static_cast<std::size_t>(k - 1)]);
        profile.setYouthExperience(g, plan.youth);
    }
    // The size is passed along because the bytes may include zeros, which would end a plain C
    // string early.
    return std::string(reinterpret_cast<const char*>(profile.bytes.data()), profile.bytes.size());
}

}  // namespace

SampleLeague makeSampleLeague() {
    SampleRandom random(0x5EA5011Du);
    SampleLeague sample;
    sample.league = headerBytes(random);
    // Where each team record starts, noted while building and compared with the scan at the end.
    std::vector<int> expected;
    int nextPlayer = 1;
    for (int team = 1; team <= kSampleTeams; ++team) {
        // Offsets count from 1: the first record follows the 160 header bytes, so it is expected
        // at 161.
        expected.push_back(static_cast<int>(sample.league.size()) + 1);
        TeamRecord record = teamRecord(team, nextPlayer, random);
        sample.league.append(reinterpret_cast<const char*>(record.bytes.data()),
                             record.bytes.size());
        // Jerseys run from 1 to 45 across all positions of a team and start again with the next
        // team.
        int jersey = 1;
        for (const auto& plan : kRosterPlan) {
            for (int n = 0; n < plan.perTeam; ++n) {
                PlayerRecord player = playerRecord(plan, team, jersey++, random);
                // Records are appended in the order of their numbers with nothing between them, so
                // player n is the n-th record. nextPlayer must advance once per record to keep the
                // team slots in step.
                sample.players.append(reinterpret_cast<const char*>(player.bytes.data()),
                                      player.bytes.size());
                ++nextPlayer;
            }
        }
    }
    for (std::size_t k = 0; k < kTrailerSize; ++k)
        sample.league.push_back(static_cast<char>(random.filler(256)));

    // The scan must find exactly our records and nothing else.
    NullProgress quiet;
    // Compares positions and order, not just the count. A mismatch means the generator is at fault
    // rather than a file, hence a logic_error.
    if (scanLeagueImage(sample.league, quiet, kSampleTeams) != expected)
        throw std::logic_error("the sample league holds a stray team tag");
    sample.profile = profileBytes();
    return sample;
}

}  // namespace zandrel
