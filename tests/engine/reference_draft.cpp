/*
 * Plays a draft over byte images of the league and player files and returns the ranked lists, the
 * pick lines and the finished league image. The rosters are emptied into one pool of 32-byte
 * records, which is then re-scored and re-sorted for each team in turn, a copy being kept after
 * each sort. A table of who picks when is built next, changed by swaps and marked with keepers.
 * The picks then walk it, sharing the taken flags and each team's remaining needs. The order of
 * these stages matters: single-precision sums depend on the pool order the previous team left, and
 * keepers are placed on the table as the swaps left it.
 */
#include "engine/reference_draft.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/sort/record_sort.h"
#include "league/player_record.h"
#include "league/positions.h"
#include "league/team_record.h"

namespace zandrel {

namespace reference {

namespace {

// A team's running pick count serves as its slot number, so no team may hold more than kSlots
// picks over the whole table.
constexpr int kRounds = 45;
constexpr int kSlots = 45;
constexpr int kRecordSize = 294;
constexpr int kPlayerSize = 51;

// Flag 0 means available and -1 taken. The entries stay in the order the pool was built, while the
// pool itself is re-sorted.
struct TakenEntry {
    int player = 0;
    int flag = 0;
};

// The league is a private copy that the draft rewrites; the player image is borrowed, so the
// caller's input must outlive this struct.
struct Draft {
    std::string league;
    const std::string* players = nullptr;
    std::vector<int> offsets;  // index 0 unused
    int teams = 0;
};

// Offsets are 1-based, hence the minus 1 before indexing the image. The record is a copy: a change
// to it reaches the league through writeTeam.
TeamRecord readTeam(const Draft& d, int t) {
    TeamRecord record;
    const auto from = static_cast<std::size_t>(d.offsets[static_cast<std::size_t>(t)] - 1);
    if (from + kRecordSize > d.league.size()) throw std::runtime_error("team record past the end");
    std::memcpy(record.bytes.data(), d.league.data() + from, kRecordSize);
    return record;
}

// Has no bounds check of its own: it relies on a readTeam of the same team having passed, and on
// the image keeping its size.
void writeTeam(Draft& d, int t, const TeamRecord& record) {
    const auto from = static_cast<std::size_t>(d.offsets[static_cast<std::size_t>(t)] - 1);
    std::memcpy(d.league.data() + from, record.bytes.data(), kRecordSize);
}

PlayerRecord readPlayer(const Draft& d, int p) {
    PlayerRecord record;
    const auto from = static_cast<std::size_t>(p - 1) * kPlayerSize;
    // Players count from 1, so player 3 occupies bytes 102 to 152. The test for p < 1 comes first
    // because a smaller p would wrap the unsigned offset.
    if (p < 1 || from + kPlayerSize > d.players->size())
        throw std::runtime_error("player record " + std::to_string(p) + " is not in the file");
    std::memcpy(record.bytes.data(), d.players->data() + from, kPlayerSize);
    return record;
}

// Low byte first, whatever the host's order: -2 becomes 0xFFFE and is stored as FE FF.
void putInt16(std::uint8_t* at, int value) {
    const auto raw = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    at[0] = static_cast<std::uint8_t>(raw & 0xFF);
    at[1] = static_cast<std::uint8_t>(raw >> 8);
}

// The cast back to 16 bits restores the sign: FE FF reads as 65534 and returns as -2.
int getInt16(const std::uint8_t* at) { return static_cast<std::int16_t>(at[0] | (at[1] << 8)); }

// Copied bytewise because a record inside the byte vector promises no float alignment; the value
// keeps the host's byte order.
void putSingle(std::uint8_t* at, float value) { std::memcpy(at, &value, 4); }

float getSingle(const std::uint8_t* at) {
    float value;
    std::memcpy(&value, at, 4);
    return value;
}

// With a player listed twice, his first entry carries the flag for both. A result of -1 means he
// is not in the table, which the choice below treats as available.
int firstTakenIndex(const std::vector<TakenEntry>& taken, int player) {
    for (std::size_t i = 0; i < taken.size(); ++i)
        if (taken[i].player == player) return static_cast<int>(i);
    return -1;
}

// The noise of a seed, a team and a player: a counter-based mix of the
// three, four 16-bit uniform draws summed, centred and scaled to a standard
// deviation of 1, every step a single-precision value.
std::uint64_t mixBits(std::uint64_t x) {
    // Relies on unsigned 64-bit arithmetic wrapping. Each step is reversible, so two different
    // inputs cannot mix to the same value.
    x = x + 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

float noise(std::uint64_t seed, int team, int player) {
    // Mixing between the additions keeps the three inputs apart: with a plain sum, seed 5 with
    // team 2 would equal seed 4 with team 3.
    const std::uint64_t seeded = mixBits(seed);
    const std::uint64_t teamed = mixBits(seeded + static_cast<std::uint64_t>(team));
    const std::uint64_t bits = mixBits(teamed + static_cast<std::uint64_t>(player));
    float draws[4];
    for (int k = 0; k < 4; ++k) {
        const float draw = static_cast<float>((bits >> (16 * k)) & 0xFFFF);
        // The half step centres the draw in its interval, so it lies strictly between 0 and 1,
        // from 0.5/65536 to 65535.5/65536.
        const float half = draw + 0.5f;
        draws[k] = half / 65536.0f;
    }
    const float first = draws[0] + draws[1];
    const float second = draws[2] + draws[3];
    const float sum = first + second;
    const float centred = sum - 2.0f;
    // Four uniform draws have a summed variance of 4/12, a deviation of about 0.577; multiplying
    // by the square root of 3 brings it to 1. Results stay within about 3.46 either side of 0.
    return centred * 1.7320508f;
}

// Every score of the pool, in its current order, moved by the variance.
void moveScores(std::vector<std::uint8_t>& pool, int count, float variance, std::uint64_t seed,
                int team) {
    // A single score has no deviation: the division by count - 1 below would be by zero.
    if (count < 2) return;
    float sum = 0.0f;
    for (int n = 0; n < count; ++n) sum = sum + getSingle(pool.data() + n * 32);
    const float mean = sum / static_cast<float>(count);
    float squares = 0.0f;
    for (int n = 0; n < count; ++n) {
        const float d = getSingle(pool.data() + n * 32) - mean;
        const float d2 = d * d;
        squares = squares + d2;
    }
    // Sample deviation: scores 1, 2 and 3 have mean 2 and squares 2, so 2 / 2 gives 1, and a
    // variance setting of 0.5 makes the scale 0.5.
    const float deviation = std::sqrt(squares / static_cast<float>(count - 1));
    const float scale = variance * deviation;
    // Scores change only after mean and deviation are fixed. The noise is keyed by player number,
    // not by place in the pool, so the order does not alter a player's draw.
    for (int n = 0; n < count; ++n) {
        std::uint8_t* entry = pool.data() + static_cast<std::size_t>(n) * 32;
        const float moved = scale * noise(seed, team, getInt16(entry + 4));
        const float score = getSingle(entry) + moved;
        putSingle(entry, score);
    }
}

// One team's pass over the pool in its current order: ratings, scores, sort.
void rateTeam(std::vector<std::uint8_t>& pool, int count, const DraftProfile& profile,
              float weightingFactor, float averageYears, float variance, std::uint64_t seed,
              int team) {
    // Groups run from 1 to 14; index 0 stands for a position with no group, which is left out of
    // the sums and ends with score 0.
    std::vector<float> groupSum(15, 0.0f);
    std::vector<int> groupCount(15, 0);
    for (int n = 0; n < count; ++n) {
        std::uint8_t* entry = pool.data() + static_cast<std::size_t>(n) * 32;
        const int g = positionGroup(static_cast<std::int16_t>(getInt16(entry + 6)));
        float rating = 0.0f;
        if (g != 0) {
            int sum = 0;
            int keys = 0;
            for (int k = 1; k <= 8; ++k) {
                // A key names one of the eight rating bytes at offset 12; values outside 1 to 8
                // are skipped. Keys 2 and 5 with ratings 70 and 81 give 75.5, and a repeated key
                // counts twice.
                const int c = profile.key(g, k);
                if (c >= 1 && c <= 8) {
                    sum = sum + entry[12 + c - 1];
                    keys = keys + 1;
                }
            }
            // Without a usable key the rating stays 0, yet the player still counts towards his
            // group's mean.
            if (keys > 0) rating = static_cast<float>(sum) / static_cast<float>(keys);
            groupSum[static_cast<std::size_t>(g)] = groupSum[static_cast<std::size_t>(g)] + rating;
            groupCount[static_cast<std::size_t>(g)] = groupCount[static_cast<std::size_t>(g)] + 1;
        }
        putSingle(entry + 8, rating);
    }

    std::vector<float> mean(15, 0.0f);
    for (std::size_t g = 1; g <= 14; ++g)
        if (groupCount[g] > 0) mean[g] = groupSum[g] / static_cast<float>(groupCount[g]);

    std::vector<float> sq(15, 0.0f);
    std::vector<int> c(15, 0);
    for (int n = 0; n < count; ++n) {
        const std::uint8_t* entry = pool.data() + static_cast<std::size_t>(n) * 32;
        const int g = positionGroup(static_cast<std::int16_t>(getInt16(entry + 6)));
        if (g == 0) continue;
        const auto gi = static_cast<std::size_t>(g);
        const float d = getSingle(entry + 8) - mean[gi];
        const float d2 = d * d;
        sq[gi] = sq[gi] + d2;
        c[gi] = c[gi] + 1;
    }

    std::vector<float> sd(15, 0.0f);
    std::vector<bool> usable(15, false);
    for (std::size_t g = 1; g <= 14; ++g) {
        // A deviation needs two players. Groups with fewer, or with all ratings equal, stay
        // unusable, so their z remains 0 instead of dividing by zero.
        if (c[g] < 2) continue;
        const float variance = sq[g] / static_cast<float>(c[g] - 1);
        sd[g] = std::sqrt(variance);
        usable[g] = std::isfinite(sd[g]) && sd[g] > 0.0f;
    }

    for (int n = 0; n < count; ++n) {
        std::uint8_t* entry = pool.data() + static_cast<std::size_t>(n) * 32;
        const int g = positionGroup(static_cast<std::int16_t>(getInt16(entry + 6)));
        float z = 0.0f;
        float score = 0.0f;
        if (g != 0) {
            const auto gi = static_cast<std::size_t>(g);
            if (usable[gi]) {
                const float difference = getSingle(entry + 8) - mean[gi];
                z = difference / sd[gi];
            }
            // Worked example: rating 80, mean 70 and deviation 5 give z = 2; weight 50 with factor
            // 100 gives w = 150 / 200 = 0.75 and a bonus of 1.5.
            const float weightPlus = static_cast<float>(profile.weight(g)) + weightingFactor;
            const float w = weightPlus / 200.0f;
            float bonus = z * w;
            // The bonus is made positive whatever the sign of z, so a weight also lifts a
            // below-average player: z = -2 with w = 0.75 scores -0.5 before any penalty.
            if (!(bonus > 0.0f)) bonus = -bonus;
            // A youth setting of 4 gives yf = 0.6 and a threshold of 1.4 times the average years.
            // With an average of 5, a player of 8 years is past 7, and z = 2 costs him 1.2. A
            // setting of 10 makes the penalty zero.
            const int percent = (10 - profile.youthExperience(g)) * 10;
            const float yf = static_cast<float>(percent) / 100.0f;
            const float oneLess = 1.0f - yf;
            const float scaled = oneLess * averageYears;
            const float threshold = scaled + averageYears;
            float penalty = 0.0f;
            const int years = getInt16(entry + 20);
            if (static_cast<float>(years) > threshold) {
                penalty = z * yf;
                if (!(penalty > 0.0f)) penalty = -penalty;
            }
            const float sum = z + bonus;
            score = sum - penalty;
        }
        putSingle(entry + 0, score);
        // The z-score replaces the raw rating at offset 8; the next team's pass computes its
        // ratings afresh from the bytes at 12.
        putSingle(entry + 8, z);
    }

    // The noise must go in after every score is written and before the sort, or the ranking would
    // not reflect it.
    if (variance > 0.0f) moveScores(pool, count, variance, seed, team);
    sortRecords(pool.data(), static_cast<std::size_t>(count), true, 32, 0, SortKey::Single);
}

}  // namespace

// Works on a copy of the league, so the input is unchanged. Throws on mismatched team counts, on
// records outside their image, and on a swap or keeper naming a round where the team has no pick.
DraftResult runDraft(const DraftInput& input) {
    DraftResult result;
    Draft d;
    d.league = input.league;
    d.players = &input.players;

    // Team scan: every byte position is tested for the tag.
    d.offsets.push_back(0);
    for (std::size_t pos = 0; pos + 4 <= d.league.size(); ++pos) {
        // The record starts five bytes before its tag: a tag at index 305 stores 301, the 1-based
        // position of index 300.
        if (d.league.compare(pos, 4, "T00:") == 0)
            d.offsets.push_back(static_cast<int>(pos + 1) - 5);
    }
    d.teams = static_cast<int>(d.offsets.size()) - 1;
    result.teamOffsets.assign(d.offsets.begin() + 1, d.offsets.end());
    // Checked before either vector is indexed by team number; the extra element is the unused
    // entry 0.
    if (static_cast<int>(input.profiles.size()) != d.teams + 1 ||
        static_cast<int>(input.draftPosition.size()) != d.teams + 1)
        throw std::invalid_argument("one profile and one draft position per team");

    result.teamNames.push_back("");
    for (int t = 1; t <= d.teams; ++t) result.teamNames.push_back(readTeam(d, t).name());

    // Build the pool.
    std::vector<std::uint8_t> pool;
    std::vector<TakenEntry> taken;
    float yearsSum = 0.0f;
    int count = 0;
    for (int t = 1; t <= d.teams; ++t) {
        TeamRecord team = readTeam(d, t);
        for (int s = 1; s <= kSlots; ++s) {
            const int v = team.slot(s);
            // A slot holds the player number plus 99, so 100 is player 1. Values of 99 or less
            // name no player and are simply cleared.
            if (v > 99) {
                const int p = v - 99;
                const PlayerRecord player = readPlayer(d, p);
                count = count + 1;
                // Record layout: score at 0, player at 4, position at 6, rating or z at 8, eight
                // ratings from 12, years at 20. Score and rating stay zero until rateTeam fills
                // them.
                PoolRecord entry{};
                putInt16(entry.data() + 4, p);
                putInt16(entry.data() + 6, player.positionCode());
                for (int a = 1; a <= 8; ++a)
                    entry[static_cast<std::size_t>(12 + a - 1)] = player.actual(a);
                putInt16(entry.data() + 20, player.years());
                pool.insert(pool.end(), entry.begin(), entry.end());
                taken.push_back({p, 0});
                yearsSum = yearsSum + static_cast<float>(player.years());
            }
            team.setSlot(s, 0);
        }
        writeTeam(d, t, team);
    }
    result.poolSize = count;
    // Four teams need at least 180 players. On this return the result's league image stays empty,
    // though the local copy already has its rosters cleared.
    if (count < kRounds * d.teams) return result;
    const float averageYears = yearsSum / static_cast<float>(count);

    // Evaluate: one pass per team, each starting from the order the last left.
    result.ranked.assign(static_cast<std::size_t>(d.teams) + 1, {});
    for (int t = 1; t <= d.teams; ++t) {
        rateTeam(pool, count, input.profiles[static_cast<std::size_t>(t)], input.weightingFactor,
                 averageYears, input.variance, input.varianceSeed, t);
        // Copied out because the next team's pass rescores and reorders the same buffer.
        auto& list = result.ranked[static_cast<std::size_t>(t)];
        for (int n = 0; n < count; ++n) {
            PoolRecord record;
            std::memcpy(record.data(), pool.data() + static_cast<std::size_t>(n) * 32, 32);
            list.push_back(record);
        }
    }

    // Needs, by team and category 1..10.
    const int initial[11] = {0, 2, 3, 5, 1, 5, 4, 5, 7, 1, 1};
    std::vector<std::vector<int>> need(static_cast<std::size_t>(d.teams) + 1,
                                       std::vector<int>(11, 0));
    for (int t = 1; t <= d.teams; ++t)
        for (int c = 1; c <= 10; ++c)
            need[static_cast<std::size_t>(t)][static_cast<std::size_t>(c)] = initial[c];

    // Inverts team-to-position into position-to-team: positions 3, 1, 2 for teams 1 to 3 give the
    // order 2, 3, 1. The positions must be a permutation of 1 to N, since a gap would leave team
    // 0.
    std::vector<int> order(static_cast<std::size_t>(d.teams) + 1, 0);
    for (int p = 1; p <= d.teams; ++p)
        for (int t = 1; t <= d.teams; ++t)
            if (input.draftPosition[static_cast<std::size_t>(t)] == p)
                order[static_cast<std::size_t>(p)] = t;

    // The table: round by round, the teams as the cursor walks the order.
    std::vector<std::vector<int>> holder(static_cast<std::size_t>(kRounds) + 1);
    int cursor = 0;
    int step = 1;
    for (int r = 1; r <= kRounds; ++r) {
        for (int turn = 1; turn <= d.teams; ++turn) {
            // The cursor steps before it reads, so each round starts it just outside the order: at
            // 0 going forward, or at 5 for four teams going backward.
            cursor = cursor + step;
            holder[static_cast<std::size_t>(r)].push_back(order[static_cast<std::size_t>(cursor)]);
        }
        // Whether round r + 1 walks backward.
        bool backward = input.snake && r % 2 == 1;
        if (input.thirdRoundReversal)
            backward = r + 1 == 2 || r + 1 == 3 || (r + 1 > 3 && r % 2 == 0);
        if (backward) {
            cursor = d.teams + 1;
            step = -1;
        } else {
            cursor = 0;
            step = 1;
        }
    }
    if (!input.table.empty())
        for (int r = 1; r <= kRounds; ++r)
            holder[static_cast<std::size_t>(r)] = input.table[static_cast<std::size_t>(r - 1)];
    // The place in its round of a team's (first) pick of round r.
    auto placeOf = [&](int r, int t) {
        const auto& row = holder[static_cast<std::size_t>(r)];
        for (std::size_t i = 0; i < row.size(); ++i)
            if (row[i] == t) return i;
        throw std::invalid_argument("a team with no pick in a round named");
    };
    for (const auto& swap : input.swaps) {
        // Both places are found before either is overwritten; within one round, the first write
        // would otherwise change what the second search finds.
        const std::size_t a = placeOf(swap[0], swap[1]);
        const std::size_t b = placeOf(swap[2], swap[3]);
        holder[static_cast<std::size_t>(swap[0])][a] = swap[3];
        holder[static_cast<std::size_t>(swap[2])][b] = swap[1];
    }
    std::vector<std::vector<int>> kept(static_cast<std::size_t>(kRounds) + 1,
                                       std::vector<int>(static_cast<std::size_t>(d.teams), 0));
    for (const auto& keeper : input.keepers) {
        // Keepers are stored by round and place, not by team, so they must follow the swaps.
        // Flagging them before round 1 stops other teams from choosing them earlier.
        kept[static_cast<std::size_t>(keeper[2])][placeOf(keeper[2], keeper[0])] = keeper[1];
        const int at = firstTakenIndex(taken, keeper[1]);
        if (at >= 0) taken[static_cast<std::size_t>(at)].flag = -1;
    }
    std::vector<int> held(static_cast<std::size_t>(d.teams) + 1, 0);

    for (int r = 1; r <= kRounds; ++r) {
        for (int turn = 1; turn <= d.teams; ++turn) {
            const int t = holder[static_cast<std::size_t>(r)][static_cast<std::size_t>(turn - 1)];
            auto& mine = need[static_cast<std::size_t>(t)];
            // Counted even when no pick results, so that slot stays empty and the team's later
            // picks keep their numbers.
            held[static_cast<std::size_t>(t)] = held[static_cast<std::size_t>(t)] + 1;
            const int slot = held[static_cast<std::size_t>(t)];
            int pick = kept[static_cast<std::size_t>(r)][static_cast<std::size_t>(turn - 1)];

            if (pick != 0) {
                // A keeper: his category counted as the team's pick.
                const int c =
                    positionCategory(static_cast<std::int16_t>(readPlayer(d, pick).positionCode()));
                // A need can fall below zero, as when two keepers share a category needing one;
                // the tests for more than 0 then read it as met.
                if (c != 0)
                    mine[static_cast<std::size_t>(c)] = mine[static_cast<std::size_t>(c)] - 1;
            } else {
                // Choose.
                bool filled = true;
                for (int c = 1; c <= 10; ++c)
                    if (mine[static_cast<std::size_t>(c)] > 0) filled = false;
                for (const PoolRecord& record : result.ranked[static_cast<std::size_t>(t)]) {
                    const int player = getInt16(record.data() + 4);
                    const int at = firstTakenIndex(taken, player);
                    if (at >= 0 && taken[static_cast<std::size_t>(at)].flag != 0) continue;
                    const int c =
                        positionCategory(static_cast<std::int16_t>(getInt16(record.data() + 6)));
                    if (c == 0) continue;
                    bool accepted = false;
                    if (!filled) {
                        accepted = mine[static_cast<std::size_t>(c)] > 0;
                    } else {
                        // A team with its needs met may take a category only when no team still
                        // needs it. If one other team lacks a single player there, the whole
                        // category is passed over.
                        accepted = true;
                        for (int u = 1; u <= d.teams; ++u)
                            if (need[static_cast<std::size_t>(u)][static_cast<std::size_t>(c)] > 0)
                                accepted = false;
                    }
                    if (accepted) {
                        mine[static_cast<std::size_t>(c)] = mine[static_cast<std::size_t>(c)] - 1;
                        pick = player;
                        break;
                    }
                }
            }
            // The walk found nobody acceptable: no pick line is written and the slot keeps its 0.
            if (pick == 0) continue;

            // Record the pick.
            const PlayerRecord player = readPlayer(d, pick);
            const int at = firstTakenIndex(taken, pick);
            if (at >= 0) taken[static_cast<std::size_t>(at)].flag = -1;
            std::string name = result.teamNames[static_cast<std::size_t>(t)].substr(0, 20);
            while (name.size() < 20) name += ' ';
            result.pickLines.push_back("Round " + std::string(" ") + std::to_string(r) + " " +
                                       name + " " + playerFullName(player) + " " +
                                       positionShortLabel(player.positionCode()));
            // Stays parallel to pickLines, with the same index for the same pick.
            result.pickTurns.push_back({t, r});
            // Re-read for each pick so that the whole-record write keeps the slots filled in
            // earlier rounds.
            TeamRecord team = readTeam(d, t);
            team.setSlot(slot, static_cast<std::int16_t>(pick + 99));
            writeTeam(d, t, team);
        }
    }

    // Roster ordering of slots 1..34.
    for (int t = 1; t <= d.teams; ++t) {
        TeamRecord team = readTeam(d, t);
        std::vector<std::uint8_t> entries(34 * 4, 0);
        for (int s = 1; s <= 34; ++s) {
            const int v = team.slot(s);
            // The largest 16-bit value as key sends empty slots behind the real positions in the
            // ascending sort. The slot value travels beside its key, and slots 35 to 45 are left
            // as drafted.
            int key = 32767;
            if (v > 99) key = readPlayer(d, v - 99).positionCode();
            putInt16(entries.data() + (s - 1) * 4, key);
            putInt16(entries.data() + (s - 1) * 4 + 2, v);
        }
        sortRecords(entries.data(), 34, false, 4, 0, SortKey::Int16);
        for (int s = 1; s <= 34; ++s)
            team.setSlot(s, static_cast<std::int16_t>(getInt16(entries.data() + (s - 1) * 4 + 2)));
        writeTeam(d, t, team);
    }

    result.drafted = true;
    result.league = d.league;
    return result;
}

}  // namespace reference

}  // namespace zandrel
