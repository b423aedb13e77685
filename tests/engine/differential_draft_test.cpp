// Whole drafts of made-up leagues, run by the engine and by the slow
// reference of reference_draft.h, must leave the same bytes: the ranked
// blocks of the evaluation file, the league file and the report lines. The
// leagues are meant to be awkward: unknown positions, players rostered
// twice, ties, team records that share bytes, odd profile values.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <sstream>

#include "engine/draft/draft_refused.h"
#include "engine/reference_draft.h"
#include "engine/run/draft_run.h"
#include "files/binary_file.h"
#include "league/league_file.h"
#include "league/player_file.h"
#include "support/league_builder.h"

namespace zandrel {

namespace {

// A small fixed generator, so a seed names the same league everywhere.
class Lcg {
  public:
    // The seed touches just the low 32 bits of the state, so one step is taken here to spread it
    // before a caller sees a value.
    explicit Lcg(std::uint32_t seed) : state_(0x9E3779B97F4A7C15ull ^ seed) { next(); }
    // The state wraps modulo 2^64 and the top 31 bits are returned, as the low bits of such a
    // generator repeat after short cycles. A result is therefore below 2^31.
    std::uint32_t next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(state_ >> 33);
    }
    // Gives 0..n-1. n must be positive, since n = 0 would divide by zero; callers check for empty
    // lists and zero odds first.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    // Uses up one draw whatever the answer, so adding or removing a call shifts everything
    // generated after it.
    bool oneIn(int n) { return below(n) == 0; }

  private:
    std::uint64_t state_;
};

// newPlayer stores a code low byte first, so 0x010F becomes the bytes 0x0F, 0x01. The cover test
// looks codes up in this same table to tell an unknown position.
constexpr std::int16_t kCodes[15] = {0x0000, 0x010F, 0x020F, 0x0310, 0x0410, 0x0511, 0x0611, 0x0711,
                                     0x0812, 0x0912, 0x0A0A, 0x0B13, 0x0C13, 0x0D0D, 0x0E0E};
// Codes near real ones that name no position.
constexpr std::int16_t kUnknownCodes[5] = {0x0100, 0x0A0B, 0x0F0F, 0x0005, -1};
// A roster's usual mix: at least one team's quota of each category.
constexpr int kUsualMix[15] = {3, 2, 3, 3, 4, 2, 4, 4, 3, 3, 5, 4, 3, 1, 1};

// One made-up league with its files held as bytes in memory, so the reference and the engine start
// from equal input. recordStarts holds byte offsets into `league`; `profiles` and `draftPosition`
// carry an unused entry 0 so that a team's number is its index.
struct Case {
    std::uint32_t seed = 0;
    int teams = 0;
    std::string league;
    std::string players;
    std::vector<int> recordStarts;       // 0-based, by team 0..N-1
    std::vector<DraftProfile> profiles;  // by team 1..N
    std::vector<int> draftPosition;      // by team 1..N
    bool snake = false;
    float weightingFactor = 100.0f;
    bool shortPool = false;  // some slots name no player
    bool evenYears = false;  // the pool's average years is exactly 4
    float variance = 0.0f;   // every team's scores moved by the seeded noise
    std::uint64_t varianceSeed = 0;
};

// Filler leaves out 'T', the first byte of the record tag "T00:", so noise cannot form a tag and
// add a team. Redrawing uses extra draws but stays fixed for a given seed.
std::uint8_t fillerByte(Lcg& random) {
    std::uint8_t b;
    do b = static_cast<std::uint8_t>(random.below(256));
    while (b == 'T');
    return b;
}

// Letters and blanks only: never a tag, never a line end.
char nameChar(Lcg& random) {
    // The capital T is missing from the alphabet on purpose, for the same reason as in fillerByte.
    // The minus one keeps the string's closing NUL from being drawn.
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSUVWXYZabcdefghijklmnopqrstuvwxyz '-.";
    return kChars[random.below(static_cast<int>(sizeof kChars) - 1)];
}

void fillName(Lcg& random, std::uint8_t* field, int width) {
    // One name in six fills the whole field and has no NUL at all; the others are 0 to width-1
    // long, so empty names occur too.
    const int length = random.oneIn(6) ? width : random.below(width);
    // The whole field is filled before the NUL is set, which leaves letters behind it. A reader
    // that ran past the NUL would give a different name.
    for (int k = 0; k < width; ++k) field[k] = static_cast<std::uint8_t>(nameChar(random));
    if (length < width) {
        field[length] = 0;
        // Blanks before the NUL are not part of the name.
        if (length > 2 && random.oneIn(4)) field[length - 1] = field[length - 2] = ' ';
    }
}

// `slot` counts from 0 within a roster. With the usual mix the code depends on the slot alone,
// unless the one-in-thirty unknown code is drawn first.
std::int16_t randomPosition(Lcg& random, bool usualMix, bool unknowns, int slot) {
    if (unknowns && random.oneIn(30)) return kUnknownCodes[random.below(5)];
    if (!usualMix) return kCodes[random.below(15)];
    int s = slot;
    // Walks the quotas, taking each off the slot number until it fits. Slot 4: 4 is not below 3,
    // leaving 1, which is below 2, so it gets kCodes[1]. The quotas add up to 45, one full roster.
    for (int k = 0; k < 15; ++k) {
        if (s < kUsualMix[k]) return kCodes[k];
        s -= kUsualMix[k];
    }
    return kCodes[14];
}

// All bytes start as noise and the known fields are then written over it, so two players differ
// even in bytes the draft has no field for here. The result is one record to append to the player
// file.
std::string newPlayer(Lcg& random, std::int16_t code, bool ties) {
    PlayerRecord p;
    for (auto& b : p.bytes) b = static_cast<std::uint8_t>(random.below(256));
    // With ties the eight values are 50, 60 or 70, so equal scores become likely. Otherwise one in
    // four is any byte and the rest lie in 20..99.
    for (int a = 0; a < 8; ++a) {
        p.bytes[static_cast<std::size_t>(PlayerLayout::kActualOffset + a)] =
            ties ? static_cast<std::uint8_t>(50 + 10 * random.below(3))
                 : static_cast<std::uint8_t>(random.oneIn(4) ? random.below(256)
                                                             : 20 + random.below(80));
    }
    // Ties narrow the years to 3..5. Otherwise they are 0..20, with one player in forty given any
    // byte, up to 255.
    p.bytes[PlayerLayout::kYearsOffset] =
        static_cast<std::uint8_t>(ties               ? 3 + random.below(3)
                                  : random.oneIn(40) ? random.below(256)
                                                     : random.below(21));
    // The cast to unsigned makes the shift well behaved for the negative unknown code: -1 becomes
    // 0xFFFF and both stored bytes are 0xFF.
    const auto raw = static_cast<std::uint16_t>(code);
    p.bytes[PlayerLayout::kPositionOffset] = static_cast<std::uint8_t>(raw & 0xFF);
    p.bytes[PlayerLayout::kPositionOffset + 1] = static_cast<std::uint8_t>(raw >> 8);
    fillName(random, p.bytes.data() + PlayerLayout::kFirstNameOffset, PlayerLayout::kNameSize);
    fillName(random, p.bytes.data() + PlayerLayout::kLastNameOffset, PlayerLayout::kNameSize);
    return std::string(reinterpret_cast<const char*>(p.bytes.data()), p.bytes.size());
}

// Noise first, then the 14 groups of weight, eight keys and youth/experience are set over it, so
// bytes outside those fields stay random.
DraftProfile randomProfile(Lcg& random) {
    DraftProfile profile;
    for (auto& b : profile.bytes) b = static_cast<std::uint8_t>(random.below(256));
    for (int g = 1; g <= 14; ++g) {
        int weight = 1 + random.below(250);
        // One weight in ten leaves the usual 1..250 and is either zero or in -119..0, to see that
        // both sides treat such weights alike.
        if (random.oneIn(10)) weight = random.oneIn(2) ? 0 : -random.below(120);
        profile.setWeight(g, static_cast<std::int16_t>(weight));
        const bool none = random.oneIn(12);
        for (int k = 1; k <= 8; ++k) {
            // Codes are normally 1..9; one in twenty is 0 or 12, just outside that range. A group
            // marked `none` gets 9 for all its keys, but the draws are still made, so the sequence
            // does not depend on it.
            int code = 1 + random.below(9);
            if (random.oneIn(20)) code = random.oneIn(2) ? 0 : 12;
            if (none) code = 9;
            profile.setKey(g, k, static_cast<std::int16_t>(code));
        }
        profile.setYouthExperience(g, static_cast<std::int16_t>(random.below(13)));
    }
    return profile;
}

// Years such that the pool's average is exactly 4: then thresholds of 4, 6
// and 8 (youth/experience 0, 5 and 10) fall on players' years, and only the
// strict comparison keeps those players unpenalised. Players named equally
// often are paired as 2 and 6 or 0 and 8, the rest stay at 4.
void spreadYearsEvenly(std::string& players, const std::vector<std::vector<std::int16_t>>& slots,
                       Lcg& random) {
    const int count = static_cast<int>(players.size()) / PlayerLayout::kSize;
    // Counts how often the rosters name each player. Players are numbered from 1, so entry 0 is
    // unused; a slot value of 100 is player 1.
    std::vector<int> times(static_cast<std::size_t>(count) + 1, 0);
    for (const auto& roster : slots)
        for (std::int16_t v : roster)
            if (v > TeamLayout::kPlayerBias) ++times[static_cast<std::size_t>(v - 99)];
    auto yearsOf = [&](int n) -> char& {
        return players[static_cast<std::size_t>(n - 1) * PlayerLayout::kSize +
                       PlayerLayout::kYearsOffset];
    };
    // Zero can mean "nobody waiting" because no player has number 0.
    std::vector<int> waiting(64, 0);  // by times named: a player not yet paired
    for (int n = 1; n <= count; ++n) {
        yearsOf(n) = 4;
        // The cap keeps the index inside `waiting`. Players that no roster names get m = 0 and
        // simply keep 4 years.
        const auto m = static_cast<std::size_t>(std::min(times[static_cast<std::size_t>(n)], 63));
        if (m == 0) continue;
        if (waiting[m] == 0) {
            waiting[m] = n;
            continue;
        }
        // Pairing within the same count keeps the average. Two players named twice each, with 6
        // and 2 years, add 2*6 + 2*2 = 16 over four entries, which is 4 again.
        const int spread = random.oneIn(2) ? 2 : 4;
        yearsOf(waiting[m]) = static_cast<char>(4 + spread);
        yearsOf(n) = static_cast<char>(4 - spread);
        waiting[m] = 0;
    }
}

// Where the next record may start: after the last one, or closer as long as
// no two slot areas share bytes and no tag lies under an earlier slot area.
int nextStart(Lcg& random, const std::vector<int>& starts) {
    // `starts` must not be empty, and it grows in ascending order, so the last entry is also the
    // greatest.
    const int last = starts.back();
    // Three records in four follow the previous one with a gap of 0 to 29 bytes, sharing nothing.
    if (!random.oneIn(4)) return last + TeamLayout::kSize + random.below(30);
    // 240..244 puts the next record's first bytes under this one's last slots.
    const int pick = random.below(4);
    // Half of the close records start 90..146 bytes on, a quarter 240..244 and a quarter 245..293.
    const int distance = pick < 2    ? 90 + random.below(57)
                         : pick == 2 ? 240 + random.below(5)
                                     : 245 + random.below(49);
    const int x = last + distance;
    // Checking the last record alone is not enough, since two close steps can still overlap the
    // record before it. With starts 0 and 90, a further 90 gives 180, which is 180 from the first
    // record and is turned down.
    for (int y : starts) {
        const int d = x - y;
        if (d >= TeamLayout::kSize) continue;
        // The 45 two-byte slots take 90 bytes, so a smaller distance would make two slot areas
        // overlap. Falling back behind the last record clears the earlier ones as well.
        if (d < 90 || (d > 146 && d < 240)) return last + TeamLayout::kSize + random.below(10);
    }
    return x;
}

// The order of the draws defines the league of each seed. A draw added, removed or moved here
// changes every later choice and can push the counts of the cover tests below their floors.
Case makeCase(std::uint32_t seed) {
    Lcg random(seed);
    Case c;
    c.seed = seed;
    c.teams = 2 + random.below(6);
    c.snake = random.oneIn(2);
    // Cases 3 to 7 fall to the default, so five leagues in eight are expected to use the factor
    // 100.
    switch (random.below(8)) {
        case 0:
            c.weightingFactor = 0.0f;
            break;
        case 1:
            c.weightingFactor = 150.0f;
            break;
        case 2:
            c.weightingFactor = 12.5f;
            break;
        default:
            c.weightingFactor = 100.0f;
    }
    c.shortPool = random.oneIn(8);
    const bool usualMix = random.oneIn(2);
    const bool ties = random.oneIn(4);
    c.evenYears = random.oneIn(4);
    // Fewer doubles and no unknown positions leave players for the last rounds.
    const int twiceOneIn = std::array<int, 3>{0, 40, 12}[static_cast<std::size_t>(random.below(3))];
    const bool unknowns = !random.oneIn(3);

    std::vector<std::vector<std::int16_t>> slots(static_cast<std::size_t>(c.teams));
    std::vector<int> rostered;
    for (int t = 0; t < c.teams; ++t) {
        for (int s = 0; s < TeamLayout::kSlotCount; ++s) {
            // The two tests before the draw are needed: the very first slot has nobody to repeat,
            // and odds of 0 mean no doubles and must not reach oneIn.
            if (!rostered.empty() && twiceOneIn != 0 && random.oneIn(twiceOneIn)) {
                // The repeated player can come from this same roster or from an earlier team's.
                const int again = rostered[static_cast<std::size_t>(
                    random.below(static_cast<int>(rostered.size())))];
                slots[static_cast<std::size_t>(t)].push_back(slotFor(again));
                continue;
            }
            // Now and then a player no roster names.
            while (random.oneIn(10)) c.players += newPlayer(random, kCodes[random.below(15)], ties);
            c.players += newPlayer(random, randomPosition(random, usualMix, unknowns, s), ties);
            // The record was just appended, so the number of records is its 1-based player number.
            // Unrostered players slipped in before it are counted too, which leaves gaps in the
            // numbers the rosters use.
            const int number = static_cast<int>(c.players.size()) / PlayerLayout::kSize;
            rostered.push_back(number);
            slots[static_cast<std::size_t>(t)].push_back(slotFor(number));
        }
    }
    // Up to four more players that no roster names close the file, behind the last rostered one.
    for (int k = random.below(5); k > 0; --k) c.players += newPlayer(random, kCodes[0], ties);
    if (c.shortPool) {
        for (int k = 1 + random.below(4); k > 0; --k) {
            // Each of these values is at or below 99, where a slot stops naming a player: zero,
            // 1..99, the limit itself, and -300..-1.
            const int values[4] = {0, 1 + random.below(99), 99, -1 - random.below(300)};
            slots[static_cast<std::size_t>(random.below(c.teams))]
                 [static_cast<std::size_t>(random.below(45))] =
                     static_cast<std::int16_t>(values[random.below(4)]);
        }
    }

    // This has to come after the short-pool slots are overwritten, because it counts how often the
    // final rosters name each player.
    if (c.evenYears) spreadYearsEvenly(c.players, slots, random);

    // A header of 0 to 39 bytes, so the first record can also start at byte 0.
    const int header = random.below(40);
    std::vector<std::uint8_t> image;
    for (int k = 0; k < header; ++k) image.push_back(fillerByte(random));
    for (int t = 0; t < c.teams; ++t) {
        const int start = t == 0 ? header : nextStart(random, c.recordStarts);
        c.recordStarts.push_back(start);
        // The gap up to a later record is left as zero bytes, which cannot be read as a tag.
        if (image.size() < static_cast<std::size_t>(start + TeamLayout::kSize))
            image.resize(static_cast<std::size_t>(start + TeamLayout::kSize), 0);
        TeamRecord team;
        for (auto& b : team.bytes) b = fillerByte(random);
        std::memcpy(team.bytes.data() + TeamLayout::kTagOffset, "T00:", 4);
        fillName(random, team.bytes.data() + TeamLayout::kNameOffset, TeamLayout::kNameSize);
        for (int s = 1; s <= TeamLayout::kSlotCount; ++s)
            team.setSlot(s, slots[static_cast<std::size_t>(t)][static_cast<std::size_t>(s - 1)]);
        // Copies the whole record, including the part that lies over the tail of an earlier one;
        // the loop below then puts the earlier slots back.
        std::copy(team.bytes.begin(), team.bytes.end(), image.begin() + start);
        // The earlier records' slots win over this record's first bytes.
        for (int u = 0; u < t; ++u) {
            const int y = c.recordStarts[static_cast<std::size_t>(u)];
            if (start - y >= TeamLayout::kSize) continue;
            // Just the slot bytes of this record are used. Its other fields are left alone, as the
            // image keeps the newer record's bytes there.
            TeamRecord earlier;
            for (int s = 1; s <= TeamLayout::kSlotCount; ++s)
                earlier.setSlot(
                    s, slots[static_cast<std::size_t>(u)][static_cast<std::size_t>(s - 1)]);
            // Slot s sits at kSlotBase + 2s, so slot 1 starts at kSlotBase + 2 and `to` is one
            // past the last slot's second byte.
            const int from = TeamLayout::kSlotBase + 2;
            const int to = TeamLayout::kSlotBase + 2 * TeamLayout::kSlotCount + 2;
            std::copy(earlier.bytes.begin() + from, earlier.bytes.begin() + to,
                      image.begin() + y + from);
        }
    }
    for (int k = random.below(40); k > 0; --k) image.push_back(fillerByte(random));
    c.league.assign(image.begin(), image.end());

    c.profiles.assign(static_cast<std::size_t>(c.teams) + 1, DraftProfile{});
    for (int t = 1; t <= c.teams; ++t)
        c.profiles[static_cast<std::size_t>(t)] = randomProfile(random);
    std::vector<int> order;
    for (int p = 1; p <= c.teams; ++p) order.push_back(p);
    // A Fisher-Yates shuffle: each place from the last down to 1 is swapped with one at or before
    // it, so `order` stays a permutation of 1..N and no two teams share a draft position.
    for (int k = c.teams - 1; k > 0; --k)
        std::swap(order[static_cast<std::size_t>(k)],
                  order[static_cast<std::size_t>(random.below(k + 1))]);
    c.draftPosition.assign(1, 0);
    c.draftPosition.insert(c.draftPosition.end(), order.begin(), order.end());
    return c;
}

// `at` is a 0-based file offset. The loop does not stop at the first match, because a byte in
// overlapping records belongs to more than one team.
std::string describeByte(const Case& c, std::size_t at) {
    std::ostringstream out;
    out << "byte " << at;
    for (int t = 0; t < c.teams; ++t) {
        const int start = c.recordStarts[static_cast<std::size_t>(t)];
        const int offset = static_cast<int>(at) - start;
        if (offset < 0 || offset >= TeamLayout::kSize) continue;
        out << ", team " << t + 1 << " record offset " << offset;
        // Offset kSlotBase + 2 gives 0, and slotByte 5 gives 5 / 2 + 1 = slot 3. The test for a
        // negative value matters, as -1 / 2 is 0 and would be reported as slot 1.
        const int slotByte = offset - TeamLayout::kSlotBase - 2;
        if (slotByte >= 0 && slotByte < 2 * TeamLayout::kSlotCount)
            out << " (roster slot " << slotByte / 2 + 1 << ")";
    }
    return out.str();
}

// Reads the 32-byte evaluation record: a float at 0, the player number low byte first at 4,
// another float at 8. memcpy is used because the bytes need not be aligned for a float.
std::string describeRecord(const std::uint8_t* r) {
    float score, rating;
    std::memcpy(&score, r, 4);
    std::memcpy(&rating, r + 8, 4);
    std::ostringstream out;
    // Nine significant digits tell any two different floats apart, so a difference in the last bit
    // shows in the message.
    out.precision(9);
    out << "player " << static_cast<std::int16_t>(r[4] | (r[5] << 8)) << " score " << score << " z "
        << rating;
    return out.str();
}

std::vector<std::string> linesFromFifth(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // Text after the last line end is kept as a marked line, so a report that lacks its final
    // "\r\n" fails the comparison instead of losing the rest unseen.
    if (start != text.size()) lines.push_back("<unterminated> " + text.substr(start));
    // A report of exactly four lines gives an empty list, while a shorter one gives a marker that
    // matches no real pick line.
    if (lines.size() < 4) return {"<no header>"};
    return {lines.begin() + 4, lines.end()};
}

// What the reference draft is given for the case.
reference::DraftInput referenceInput(const Case& c) {
    reference::DraftInput input;
    // The number of teams is not passed: the reference finds the teams in the league bytes, and
    // the caller can check what it found against recordStarts.
    input.league = c.league;
    input.players = c.players;
    input.profiles = c.profiles;
    input.draftPosition = c.draftPosition;
    input.snake = c.snake;
    input.weightingFactor = c.weightingFactor;
    input.variance = c.variance;
    input.varianceSeed = c.varianceSeed;
    return input;
}

// The case's league, player file and profiles written into `dir` (the league
// as DIFF.LGE), and the engine's settings for them.
DraftSettings engineSettings(const Case& c, const TempDir& dir) {
    // The draft changes DIFF.LGE on disk, while c.league keeps the bytes from before it.
    writeBytes(dir.file("DIFF.LGE"), c.league);
    writeBytes(dir.file("DIFF.PYR"), c.players);
    DraftSettings settings;
    // Entry 0 is a placeholder, since teams are numbered from 1 here as in the case.
    settings.draftInfo.assign(static_cast<std::size_t>(c.teams) + 1, TeamDraftInfo{});
    for (int t = 1; t <= c.teams; ++t) {
        auto& info = settings.draftInfo[static_cast<std::size_t>(t)];
        info.profilePath = dir.file("T" + std::to_string(t) + ".DPR");
        writeProfile(info.profilePath, c.profiles[static_cast<std::size_t>(t)]);
        info.draftPosition = c.draftPosition[static_cast<std::size_t>(t)];
    }
    settings.draftType = c.snake ? DraftType::Snake : DraftType::Standard;
    settings.weightingFactor = c.weightingFactor;
    settings.variance = c.variance;
    settings.seed = c.varianceSeed;
    // The report PICKS.TXT is later read from this directory, so `dir` must live until the
    // comparison is done.
    settings.workingDirectory = dir.path();
    return settings;
}

// The pick lines of the report and the league file's bytes a draft left, against
// the reference's, each told where it first differs.
void expectTheReferencesFiles(const Case& c, const std::string& where,
                              const std::string& reportPath, const std::string& leaguePath,
                              const reference::DraftResult& expected) {
    const std::vector<std::string> lines = linesFromFifth(readWholeFile(reportPath));
    // The shared part is compared before the counts, so a draft that went astray is reported at
    // its first wrong pick rather than as a wrong number of lines.
    const std::size_t common = std::min(lines.size(), expected.pickLines.size());
    for (std::size_t k = 0; k < common; ++k) {
        ASSERT_EQ(lines[k], expected.pickLines[k])
            << where << ": pick line " << k + 1 << ", the reference's pick of team "
            << expected.pickTurns[k][0] << " in round " << expected.pickTurns[k][1];
    }
    ASSERT_EQ(lines.size(), expected.pickLines.size()) << where << ": number of pick lines";

    const std::string after = readWholeFile(leaguePath);
    // The lengths must be equal before std::mismatch runs, since it is given no end for the second
    // range and would read past it.
    ASSERT_EQ(after.size(), expected.league.size()) << where << ": league file length";
    const auto diff = std::mismatch(after.begin(), after.end(), expected.league.begin());
    if (diff.first != after.end()) {
        const auto at = static_cast<std::size_t>(diff.first - after.begin());
        FAIL() << where << ": league file differs first at " << describeByte(c, at) << ": engine "
               << static_cast<int>(static_cast<std::uint8_t>(*diff.first)) << ", reference "
               << static_cast<int>(static_cast<std::uint8_t>(*diff.second));
    }
}

// The engine's draft of the case against the reference's, byte for byte.
void expectTheBytesOfThePlainReference(const Case& c) {
    std::string where = "seed " + std::to_string(c.seed) + " (" + std::to_string(c.teams) +
                        " teams, " + (c.snake ? "snake" : "standard") + ", factor " +
                        std::to_string(c.weightingFactor) + ")";
    if (c.variance > 0.0f)
        where +=
            ", variance " + std::to_string(c.variance) + " seed " + std::to_string(c.varianceSeed);

    // The reference runs first, on its own copies in memory; its result decides below whether the
    // engine is expected to draft or to refuse.
    const reference::DraftResult expected = reference::runDraft(referenceInput(c));
    std::vector<int> starts;
    // The reference counts file offsets from 1, recordStarts from 0.
    for (int offset : expected.teamOffsets) starts.push_back(offset - 1);
    ASSERT_EQ(starts, c.recordStarts) << where << ": the made-up league has stray tags";
    // A short pool must be refused and every other pool drafted, so a generator that made the
    // wrong kind of league is noticed here and not blamed on the engine.
    ASSERT_EQ(expected.drafted, !c.shortPool) << where;

    TempDir dir;
    const std::string leaguePath = dir.file("DIFF.LGE");
    DraftSettings settings = engineSettings(c, dir);

    NullProgress none;
    LeagueFile league;
    league.open(leaguePath, none, 0);
    ASSERT_EQ(league.teamCount(), c.teams) << where;
    PlayerFile players;
    players.open(dir.file("DIFF.PYR"));
    DraftObserver observer;
    DraftRun run(league, players, settings, observer, none);
    // Names are compared before anything is drafted; this is where full-width names, empty ones
    // and blanks before the NUL are tested.
    for (int t = 1; t <= c.teams; ++t)
        ASSERT_EQ(run.teamName(t), expected.teamNames[static_cast<std::size_t>(t)])
            << where << ", team " << t;

    if (!expected.drafted) {
        // FAIL returns from the function, so it is reached just when prepare() did not throw. An
        // exception of another type leaves the handler untouched and fails the test.
        try {
            run.prepare();
            FAIL() << where << ": a pool of " << expected.poolSize << " for " << c.teams
                   << " teams was drafted";
        } catch (const DraftRefused& refused) {
            EXPECT_EQ(refused.reason(), DraftRefused::Reason::PoolTooSmall) << where;
        }
        return;
    }

    // The steps are called one by one so that the ranked lists can be compared before the first
    // round; a wrong sort then shows up here and not as a puzzling pick later.
    run.prepare();
    const std::string_view evaluation = run.evaluation().bytes();
    // Teams' blocks follow one another, 32 bytes a record. A pool of 100 gives blocks of 3200
    // bytes, so record 5 of team 2 starts at 3200 + 4 * 32 = 3328.
    const std::size_t block = static_cast<std::size_t>(expected.poolSize) * 32;
    ASSERT_EQ(evaluation.size(), block * static_cast<std::size_t>(c.teams)) << where;
    for (int t = 1; t <= c.teams; ++t) {
        const auto& list = expected.ranked[static_cast<std::size_t>(t)];
        for (std::size_t b = 0; b < list.size(); ++b) {
            const auto* got = reinterpret_cast<const std::uint8_t*>(evaluation.data()) +
                              (static_cast<std::size_t>(t) - 1) * block + b * 32;
            if (std::memcmp(got, list[b].data(), 32) != 0) {
                FAIL() << where << ": team " << t << "'s ranked list differs first at record "
                       << b + 1 << ": engine " << describeRecord(got) << ", reference "
                       << describeRecord(list[b].data());
            }
        }
    }

    ASSERT_EQ(run.runRounds(), DraftOutcome::Completed) << where;
    run.orderRosters();
    run.finish();

    expectTheReferencesFiles(c, where, dir.file("PICKS.TXT"), leaguePath, expected);
}

// The comparisons and the cover tests share this list, so the counts checked there describe the
// very leagues that are compared.
std::vector<std::uint32_t> seeds() {
    std::vector<std::uint32_t> all;
    for (std::uint32_t s = 1; s <= 64; ++s) all.push_back(s);
    return all;
}

class DifferentialDraft : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(DifferentialDraft, EngineLeavesTheBytesOfThePlainReference) {
    expectTheBytesOfThePlainReference(makeCase(GetParam()));
}

// googletest numbers the instances from 0 by default, so the one ending in /0 is seed 1.
INSTANTIATE_TEST_SUITE_P(Seeds, DifferentialDraft, ::testing::ValuesIn(seeds()));

// The same leagues with variance: each team's scores moved by its own noise
// before its sort, so the passes never repeat and the moved scores take
// their own way to their order; they must still leave the reference's bytes.
class DifferentialVariedDraft : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(DifferentialVariedDraft, EngineLeavesTheBytesOfThePlainReference) {
    // makeCase makes no draw for the variance, so this is the same league the plain comparison
    // uses for the seed.
    Case c = makeCase(GetParam());
    const float levels[] = {0.25f, 1.0f, 3.0f};
    // Seeds take the levels in turn: 1 gets 1.0, 2 gets 3.0 and 3 gets 0.25.
    c.variance = levels[GetParam() % 3];
    c.varianceSeed = 1000u + GetParam();
    expectTheBytesOfThePlainReference(c);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DifferentialVariedDraft, ::testing::ValuesIn(seeds()));

// The made-up leagues must reach the paths the comparison is meant to cover;
// a generator that stopped producing them would let the comparison pass idly.
TEST(DifferentialDraftCases, CoverTheAwkwardShapes) {
    int drafted = 0, shared = 0, unknown = 0, twice = 0, snake = 0, passes = 0, oddFactor = 0,
        evenYears = 0, underLastSlots = 0, full = 0;
    for (std::uint32_t s : seeds()) {
        const Case c = makeCase(s);
        reference::DraftInput input;
        input.league = c.league;
        input.players = c.players;
        input.profiles = c.profiles;
        input.draftPosition = c.draftPosition;
        input.snake = c.snake;
        input.weightingFactor = c.weightingFactor;
        const reference::DraftResult r = reference::runDraft(input);
        // Refused leagues count towards none of the shapes, as they compare no picks.
        if (!r.drafted) continue;
        ++drafted;
        if (c.snake) ++snake;
        if (c.evenYears) ++evenYears;
        if (c.weightingFactor != 100.0f) ++oddFactor;
        // rfind with position 0 can match just at the start of the line, so this is a prefix test.
        const bool lastRoundsPicked =
            std::any_of(r.pickLines.begin(), r.pickLines.end(), [](const std::string& line) {
                return line.rfind("Round  44 ", 0) == 0 || line.rfind("Round  45 ", 0) == 0;
            });
        for (std::size_t t = 1; t < c.recordStarts.size(); ++t) {
            const int distance = c.recordStarts[t] - c.recordStarts[t - 1];
            if (distance < TeamLayout::kSize) ++shared;
            // The overlap alone is not counted: the draft must also have a pick line from round 44
            // or 45.
            if (distance >= 240 && distance < 245 && lastRoundsPicked) ++underLastSlots;
        }
        std::vector<int> seen;
        bool dup = false, unk = false;
        // Team 1's list is enough to find doubles and unknown codes: a player rostered twice shows
        // up in it as two records with the same number.
        for (const auto& record : r.ranked[1]) {
            const int player = static_cast<std::int16_t>(record[4] | (record[5] << 8));
            const auto code = static_cast<std::int16_t>(record[6] | (record[7] << 8));
            if (std::find(seen.begin(), seen.end(), player) != seen.end()) dup = true;
            seen.push_back(player);
            if (std::find(std::begin(kCodes), std::end(kCodes), code) == std::end(kCodes))
                unk = true;
        }
        // A bool adds 0 or 1, so this counts leagues, not the doubles within them.
        twice += dup;
        unknown += unk;
        // A turn that brought no pick leaves fewer lines than 45 a team: three teams that all pick
        // in each round give 135.
        if (static_cast<int>(r.pickLines.size()) < 45 * c.teams) ++passes;
        if (static_cast<int>(r.pickLines.size()) == 45 * c.teams) ++full;
    }
    // Floors, not exact counts. One league in eight has a short pool, so about 56 of the 64 are
    // expected to draft.
    EXPECT_GE(drafted, 48);
    EXPECT_GE(shared, 5);
    EXPECT_GE(unknown, 10);
    EXPECT_GE(twice, 20);
    EXPECT_GE(snake, 10);
    EXPECT_GE(passes, 5);
    EXPECT_GE(oddFactor, 5);
    EXPECT_GE(evenYears, 5);
    EXPECT_GE(underLastSlots, 2);
    EXPECT_GE(full, 3);
}

// Who picks when, at random but always valid: a third-round reversal or a
// given table now and then, swaps of picks held, keepers of template-roster
// players at picks their teams hold. Every base table gives each team one
// pick a round, so the holdings alone say which swaps and keepers are valid.
struct PickRules {
    bool thirdRoundReversal = false;
    // Row r-1 lists the teams in picking order for round r; empty means that no table is given.
    std::vector<std::vector<int>> table;
    // Round and team of one pick, then round and team of the other: {r1, t1, r2, t2}.
    std::vector<std::array<int, 4>> swaps;
    // Team, player number and round, in that order.
    std::vector<std::array<int, 3>> keepers;
    bool twiceInARound = false;  // some team holds two picks of one round
};

PickRules makeRules(const Case& c, std::uint32_t seed) {
    // A generator of its own, so drawing the rules leaves the league as makeCase made it. The
    // product may wrap, which is harmless for a seed.
    Lcg random(seed * 7919u + 17u);
    PickRules rules;
    rules.thirdRoundReversal = random.oneIn(3);
    if (random.oneIn(4)) {
        // Each of the 45 rows is a fresh shuffle of all teams, which keeps the one pick a round
        // that `held` starts from.
        for (int r = 1; r <= 45; ++r) {
            std::vector<int> row;
            for (int t = 1; t <= c.teams; ++t) row.push_back(t);
            for (int k = c.teams - 1; k > 0; --k)
                std::swap(row[static_cast<std::size_t>(k)],
                          row[static_cast<std::size_t>(random.below(k + 1))]);
            rules.table.push_back(row);
        }
    }
    // held[r][t]: how many picks of round r team t holds.
    std::vector<std::vector<int>> held(46,
                                       std::vector<int>(static_cast<std::size_t>(c.teams) + 1, 1));
    // Half of the draws fall in rounds 1 to 6, so swaps and keepers often meet in the same rounds.
    auto round = [&] { return random.oneIn(2) ? 1 + random.below(6) : 1 + random.below(45); };
    for (int k = random.below(9); k > 0; --k) {
        const int r1 = round(), r2 = round();
        const int t1 = 1 + random.below(c.teams), t2 = 1 + random.below(c.teams);
        // A swap within one team, or of a pick already given away, is dropped and not drawn again,
        // so there can be fewer swaps than tries.
        if (t1 == t2 || held[static_cast<std::size_t>(r1)][static_cast<std::size_t>(t1)] == 0 ||
            held[static_cast<std::size_t>(r2)][static_cast<std::size_t>(t2)] == 0)
            continue;
        // The order of the list matters: a later swap may trade a pick that its team got from an
        // earlier one.
        rules.swaps.push_back({r1, t1, r2, t2});
        --held[static_cast<std::size_t>(r1)][static_cast<std::size_t>(t1)];
        ++held[static_cast<std::size_t>(r1)][static_cast<std::size_t>(t2)];
        --held[static_cast<std::size_t>(r2)][static_cast<std::size_t>(t2)];
        ++held[static_cast<std::size_t>(r2)][static_cast<std::size_t>(t1)];
    }
    // Looks at the final holdings, after all swaps. The unused row and column 0 stay at 1 and so
    // never count as two.
    for (const auto& row : held)
        for (int n : row) rules.twiceInARound |= n > 1;
    std::vector<int> keptPlayers;
    std::vector<std::array<int, 2>> keptPicks;
    const int players = static_cast<int>(c.players.size()) / PlayerLayout::kSize;
    for (int k = random.below(5); k > 0; --k) {
        const int t = 1 + random.below(c.teams);
        const int r = round();
        TeamRecord record;
        // Takes the record from the league as generated. Its first bytes may belong to an earlier
        // record's slots, but its own slots are intact, and they are all that is read.
        std::memcpy(record.bytes.data(),
                    c.league.data() + c.recordStarts[static_cast<std::size_t>(t - 1)],
                    record.bytes.size());
        const int v = record.slot(1 + random.below(45));
        const int player = v - TeamLayout::kPlayerBias;
        // A keeper needs a slot that names a player, a pick the team still holds in that round
        // after the swaps, and a player nobody keeps yet. A team gets at most one keeper a round,
        // even where it holds two picks.
        if (v <= TeamLayout::kPlayerBias || player > players ||
            held[static_cast<std::size_t>(r)][static_cast<std::size_t>(t)] == 0 ||
            std::find(keptPlayers.begin(), keptPlayers.end(), player) != keptPlayers.end() ||
            std::find(keptPicks.begin(), keptPicks.end(), std::array<int, 2>{t, r}) !=
                keptPicks.end())
            continue;
        keptPlayers.push_back(player);
        keptPicks.push_back({t, r});
        rules.keepers.push_back({t, player, r});
    }
    return rules;
}

class DifferentialPickTable : public ::testing::TestWithParam<std::uint32_t> {};

// The same comparison over a pick table with swaps and keepers, against the
// reference's own reading of those rules.
TEST_P(DifferentialPickTable, EngineLeavesTheBytesOfThePlainReference) {
    const Case c = makeCase(GetParam());
    const PickRules rules = makeRules(c, GetParam());
    const std::string where =
        "seed " + std::to_string(c.seed) + " (" + std::to_string(c.teams) + " teams, " +
        (rules.thirdRoundReversal ? "third-round reversal"
         : c.snake                ? "snake"
                                  : "standard") +
        (rules.table.empty() ? "" : ", a given table") + ", " + std::to_string(rules.swaps.size()) +
        " swaps, " + std::to_string(rules.keepers.size()) + " keepers)";

    reference::DraftInput input = referenceInput(c);
    input.thirdRoundReversal = rules.thirdRoundReversal;
    input.table = rules.table;
    input.swaps = rules.swaps;
    input.keepers = rules.keepers;
    const reference::DraftResult expected = reference::runDraft(input);
    // This return comes before any file is written or the engine is started.
    if (!expected.drafted) return;  // the plain comparison covers the refusal

    TempDir dir;
    const std::string leaguePath = dir.file("DIFF.LGE");
    DraftSettings settings = engineSettings(c, dir);
    // Replaces the type engineSettings chose. The reversal wins over the case's snake flag, and it
    // is set even when a table is given as well.
    settings.draftType = rules.thirdRoundReversal ? DraftType::ThirdRoundReversal
                         : c.snake                ? DraftType::Snake
                                                  : DraftType::Standard;
    settings.pickTable = rules.table;
    // The flat four numbers become two picks of round and team each.
    for (const auto& s : rules.swaps) settings.swaps.push_back({{s[0], s[1]}, {s[2], s[3]}});
    for (const auto& k : rules.keepers) settings.keepers.push_back({k[0], k[1], k[2]});

    NullProgress none;
    LeagueFile league;
    league.open(leaguePath, none, 0);
    PlayerFile players;
    players.open(dir.file("DIFF.PYR"));
    DraftObserver observer;
    DraftRun run(league, players, settings, observer, none);
    // Here the whole draft goes through the single call run(), unlike the stepwise comparison
    // above, so the ranked lists are not compared, just the report and the league file.
    ASSERT_EQ(run.run(), DraftOutcome::Completed) << where;

    expectTheReferencesFiles(c, where, dir.file("PICKS.TXT"), leaguePath, expected);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DifferentialPickTable, ::testing::ValuesIn(seeds()));

// The random rules reach what they are meant to: every kind of table, teams
// picking twice in a round, keepers, and drafts where they change the picks.
TEST(DifferentialPickTableCases, CoverTheRules) {
    int reversal = 0, given = 0, twice = 0, withKeepers = 0, keepers = 0, changed = 0;
    for (std::uint32_t s : seeds()) {
        const Case c = makeCase(s);
        const PickRules rules = makeRules(c, s);
        reversal += rules.thirdRoundReversal;
        given += !rules.table.empty();
        twice += rules.twiceInARound;
        withKeepers += !rules.keepers.empty();
        keepers += static_cast<int>(rules.keepers.size());
        // The counts above cover all 64 seeds; two reference drafts per league are run for seeds 1
        // to 16.
        if (s > 16) continue;  // the drafts themselves for a few only
        reference::DraftInput input;
        input.league = c.league;
        input.players = c.players;
        input.profiles = c.profiles;
        input.draftPosition = c.draftPosition;
        input.snake = c.snake;
        input.weightingFactor = c.weightingFactor;
        // The same input is drafted without the rules and then with them, so a difference in the
        // pick lines can come from the rules alone.
        const reference::DraftResult plain = reference::runDraft(input);
        input.thirdRoundReversal = rules.thirdRoundReversal;
        input.table = rules.table;
        input.swaps = rules.swaps;
        input.keepers = rules.keepers;
        const reference::DraftResult ruled = reference::runDraft(input);
        if (plain.drafted && plain.pickLines != ruled.pickLines) ++changed;
    }
    // Odds of one in three and one in four make about 21 reversals and 16 tables likely in 64
    // seeds, so these floors leave room. `changed` can reach 16 at most.
    EXPECT_GE(reversal, 12);
    EXPECT_GE(given, 8);
    EXPECT_GE(twice, 30);
    EXPECT_GE(withKeepers, 30);
    EXPECT_GE(keepers, 60);
    EXPECT_GE(changed, 10);
}

}  // namespace

}  // namespace zandrel
