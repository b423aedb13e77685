#include "engine/forecast/availability_forecast.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/evaluation/evaluation_image.h"
#include "engine/evaluation/variance.h"
#include "engine/run/draft_run.h"
#include "league/positions.h"

namespace zandrel {

namespace {

// The noise of varianceNoise lies within +-2 sqrt(3).
constexpr float kNoiseBound = 3.4642f;
constexpr float kNoVarianceLevel = 0.5f;

std::uint64_t mixed(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// One team's block as the continuations read it: the places not drafted at
// the start, in block order, with their scores, players and categories.
struct Block {
    std::vector<float> score;
    std::vector<std::int16_t> player;
    std::vector<std::uint8_t> category;
    float scale = 0.0f;  // level times the deviation of the team's scores
};

Block blockOf(const ForecastSetup& s, int team, float level) {
    const EvaluationImage& blocks = *s.blocks;
    const int places = blocks.poolCount();
    Block b;
    float sum = 0.0f;
    for (int p = 1; p <= places; ++p) sum = sum + blocks.score(team, p);
    const float mean = places > 0 ? sum / static_cast<float>(places) : 0.0f;
    float squares = 0.0f;
    for (int p = 1; p <= places; ++p) {
        const float d = blocks.score(team, p) - mean;
        const float d2 = d * d;
        squares = squares + d2;
    }
    const float sd = places > 1 ? std::sqrt(squares / static_cast<float>(places - 1)) : 0.0f;
    b.scale = level * sd;
    for (int p = 1; p <= places; ++p) {
        const int player = blocks.player(team, p);
        const int category = positionCategory(blocks.position(team, p));
        if (category == 0) continue;
        if (player >= 0 && static_cast<std::size_t>(player) < s.taken.size() &&
            s.taken[static_cast<std::size_t>(player)])
            continue;
        b.score.push_back(blocks.score(team, p));
        b.player.push_back(static_cast<std::int16_t>(player));
        b.category.push_back(static_cast<std::uint8_t>(category));
    }
    return b;
}

}  // namespace

ForecastSetup forecastSetupFor(const DraftRun& run, const HumanTurn& turn) {
    ForecastSetup s;
    s.blocks = &run.evaluation();
    const int teams = run.teamCount();
    const DraftSettings& settings = run.settings();
    s.needs.assign(static_cast<std::size_t>(teams) + 1, {});
    s.humanOwned.assign(static_cast<std::size_t>(teams) + 1, 0);
    for (int t = 1; t <= teams; ++t) {
        for (int c = 1; c <= 10; ++c)
            s.needs[static_cast<std::size_t>(t)][static_cast<std::size_t>(c - 1)] =
                run.decisions().needCount(t, c);
        s.humanOwned[static_cast<std::size_t>(t)] =
            settings.draftInfo[static_cast<std::size_t>(t)].isHuman() ? 1 : 0;
    }
    const TakenTable& taken = run.pool().taken;
    for (int i = 1; i <= taken.size(); ++i) {
        const auto player = static_cast<std::size_t>(taken.entry(i).player);
        if (player >= s.taken.size()) s.taken.resize(player + 1, 0);
        if (taken.isTaken(static_cast<int>(player))) s.taken[player] = 1;
    }
    // The picks after this one up to the team's next turn, as the table has
    // them: its own keepers on the way are picks it is not asked for.
    const PickTable& table = run.pickTable();
    const int at = turn.pickNumber - 1;
    int next = table.nextPickOf(turn.evalTeam, at + 1);
    while (next >= 0 && table.picks()[static_cast<std::size_t>(next)].keeper != 0)
        next = table.nextPickOf(turn.evalTeam, next + 1);
    for (int k = at + 1; next >= 0 && k < next; ++k) {
        const TablePick& pick = table.picks()[static_cast<std::size_t>(k)];
        ForecastTurn t{.team = pick.team, .pickNumber = k + 1};
        if (pick.keeper != 0) {
            t.keeper = pick.keeper;
            t.keeperCategory = positionCategory(taken.positionOf(pick.keeper));
        }
        s.turnsBefore.push_back(t);
    }
    s.level = settings.variance > 0.0f ? settings.variance : kNoVarianceLevel;
    // Its own seed for every turn of the draft, from the draft's.
    s.seed = mixed(settings.seed ^ mixed(static_cast<std::uint64_t>(turn.pickNumber)));
    return s;
}

namespace {

// bounded: a team's walk stops where no later place can win (the fast
// path); otherwise every acceptable place is weighed (the reference).
std::vector<float> continueDraft(const ForecastSetup& s, const std::atomic<bool>* cancel,
                                 bool bounded) {
    const std::size_t players = s.taken.size();
    std::vector<float> chance(players, 0.0f);
    if (s.blocks == nullptr || s.runs < 1) return chance;
    const int teams = static_cast<int>(s.needs.size()) - 1;
    // The blocks of the teams that pick before the next turn, read once.
    std::vector<Block> blocks(static_cast<std::size_t>(teams) + 1);
    std::vector<char> read(static_cast<std::size_t>(teams) + 1, 0);
    for (const ForecastTurn& turn : s.turnsBefore) {
        const int t = turn.team;
        if (read[static_cast<std::size_t>(t)]) continue;
        read[static_cast<std::size_t>(t)] = 1;
        const bool human = s.humanOwned[static_cast<std::size_t>(t)] != 0;
        blocks[static_cast<std::size_t>(t)] = blockOf(s, t, human ? 0.0f : s.level);
    }
    std::array<int, 10> initialNeeding{};
    for (int t = 1; t <= teams; ++t)
        for (std::size_t c = 0; c < 10; ++c)
            if (s.needs[static_cast<std::size_t>(t)][c] > 0) ++initialNeeding[c];

    std::vector<int> survived(players, 0);
    std::vector<char> taken;
    std::vector<int> drafted;
    for (int r = 0; r < s.runs; ++r) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return {};
        const std::uint64_t seed = s.seed + static_cast<std::uint64_t>(r);
        std::vector<std::array<int, 10>> needs = s.needs;
        std::array<int, 10> needing = initialNeeding;
        drafted.clear();
        taken = s.taken;
        for (const ForecastTurn& turn : s.turnsBefore) {
            const int t = turn.team;
            std::array<int, 10>& own = needs[static_cast<std::size_t>(t)];
            if (turn.keeper != 0) {
                // The kept player was taken from the start; his team's needs
                // count him as any pick.
                if (turn.keeperCategory >= 1 && turn.keeperCategory <= 10) {
                    const auto k = static_cast<std::size_t>(turn.keeperCategory - 1);
                    if (own[k] == 1) --needing[k];
                    own[k] = own[k] - 1;
                }
                continue;
            }
            const Block& b = blocks[static_cast<std::size_t>(t)];
            const bool filled = std::all_of(own.begin(), own.end(), [](int n) { return n <= 0; });
            auto accepted = [&](int category) {
                const auto k = static_cast<std::size_t>(category - 1);
                return filled ? needing[k] == 0 : own[k] > 0;
            };
            // The best acceptable place by moved score; the block is in
            // score order, so once a score cannot beat the best even with
            // the largest noise, nothing after it can.
            std::size_t best = b.score.size();
            float bestValue = 0.0f;
            const float reach = b.scale * kNoiseBound;
            for (std::size_t k = 0; k < b.score.size(); ++k) {
                if (bounded && best != b.score.size() && b.score[k] + reach < bestValue) break;
                const auto player = static_cast<std::size_t>(b.player[k]);
                if (taken[player] || !accepted(b.category[k])) continue;
                float value = b.score[k];
                if (b.scale > 0.0f) {
                    const float moved = b.scale * varianceNoise(seed, t, b.player[k]);
                    value = value + moved;
                }
                if (best == b.score.size() || value > bestValue) {
                    // Equal moved scores: the earlier place, as the block's order has it.
                    best = k;
                    bestValue = value;
                }
                // Without noise the first acceptable place is the pick.
                if (bounded && b.scale == 0.0f) break;
            }
            if (best == b.score.size()) continue;  // the team passes
            const auto player = static_cast<std::size_t>(b.player[best]);
            taken[player] = 1;
            drafted.push_back(static_cast<int>(player));
            const auto k = static_cast<std::size_t>(b.category[best] - 1);
            if (own[k] == 1) --needing[k];
            own[k] = own[k] - 1;
        }
        for (std::size_t p = 0; p < players; ++p)
            if (!taken[p]) ++survived[p];
    }
    for (std::size_t p = 0; p < players; ++p)
        chance[p] = static_cast<float>(survived[p]) / static_cast<float>(s.runs);
    return chance;
}

}  // namespace

std::vector<float> forecastAvailability(const ForecastSetup& setup,
                                        const std::atomic<bool>* cancel) {
    return continueDraft(setup, cancel, true);
}

std::vector<float> forecastAvailabilityReference(const ForecastSetup& setup) {
    return continueDraft(setup, nullptr, false);
}

std::string chanceText(float chance) {
    return std::to_string(static_cast<int>(std::lround(chance * 100.0f))) + "%";
}

std::string forecastText(float chance) {
    return "Next turn: " + chanceText(chance) + " still available";
}

}  // namespace zandrel
