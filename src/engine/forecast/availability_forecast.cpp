#include "engine/forecast/availability_forecast.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/evaluation/evaluation_image.h"
#include "engine/evaluation/talent_evaluation.h"
#include "engine/run/draft_run.h"
#include "league/positions.h"
#include "progress/progress_sink.h"

namespace zandrel {

namespace {

// The noise lies within +-2 sqrt(3).
constexpr float kNoiseBound = 3.4642f;
// How far another human's choice strays from his profile's: half the
// deviation of its scores.
constexpr float kHumanLevel = 0.5f;
// The forecast's own noise: a stream of its own, apart from the draft's.
constexpr std::uint64_t kForecastStream = 0x666F726563617374ull;

std::uint64_t mixed(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The continuations' noise, of the draft's kind (variance.h: the sum of four
// uniform numbers, centred and scaled to a deviation of 1) from a stream of
// the forecast's own, worked out where it is used, as it is most of the
// forecast's work: the four 16-bit draws summed as integers, then centred
// and scaled once.
class ForecastNoise {
  public:
    ForecastNoise(std::uint64_t seed, int team)
        : teamBits_(mixed(seed + static_cast<std::uint64_t>(team))) {}
    float operator()(int player) const {
        const std::uint64_t bits = mixed(teamBits_ + static_cast<std::uint64_t>(player));
        constexpr std::uint64_t kLow = 0x0000FFFF0000FFFFull;
        const std::uint64_t pairs = (bits & kLow) + ((bits >> 16) & kLow);
        const auto sum = static_cast<std::int64_t>((pairs & 0xFFFFFFFFull) + (pairs >> 32));
        // (draw + 1/2) / 65536 each: the four in all centred on 2.
        constexpr float kStep = 1.7320508f / 65536.0f;
        return static_cast<float>(sum - 131070) * kStep;
    }

  private:
    std::uint64_t teamBits_;
};

// The computer-owned teams' blocks as they were before the draft's noise
// moved them: the pool evaluated again without variance.
std::shared_ptr<const EvaluationImage> plainEvaluation(const DraftRun& run) {
    const int teams = run.teamCount();
    DraftPool pool;
    pool.entries = run.pool().entries;
    pool.averageYears = run.pool().averageYears;
    std::vector<DraftProfile> profiles(static_cast<std::size_t>(teams) + 1);
    std::vector<std::string> names(static_cast<std::size_t>(teams) + 1);
    for (int t = 1; t <= teams; ++t) {
        profiles[static_cast<std::size_t>(t)] = run.profile(t);
        names[static_cast<std::size_t>(t)] = run.teamName(t);
    }
    auto image = std::make_shared<EvaluationImage>();
    NullProgress none;
    DraftObserver quiet;
    evaluateTeams(pool, profiles, names, run.settings().weightingFactor, *image, none, quiet);
    return image;
}

}  // namespace

ForecastSetup forecastSetupFor(const DraftRun& run, const HumanTurn& turn) {
    ForecastSetup s;
    s.blocks = &run.evaluation();
    s.team = turn.evalTeam;
    s.ownPick = turn.recommendedPlayer;
    const int teams = run.teamCount();
    const DraftSettings& settings = run.settings();
    s.needs.assign(static_cast<std::size_t>(teams) + 1, {});
    s.humanOwned.assign(static_cast<std::size_t>(teams) + 1, 0);
    s.queues.assign(static_cast<std::size_t>(teams) + 1, {});
    for (int t = 1; t <= teams; ++t) {
        const auto at = static_cast<std::size_t>(t);
        for (int c = 1; c <= 10; ++c)
            s.needs[at][static_cast<std::size_t>(c - 1)] = run.decisions().needCount(t, c);
        s.humanOwned[at] = settings.draftInfo[at].isHuman() ? 1 : 0;
        if (s.humanOwned[at] && turn.queue != nullptr) s.queues[at] = turn.queue->queue().queued(t);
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
    s.nextTurn = next >= 0;
    bool computerChooses = false;
    for (int k = at + 1; next >= 0 && k < next; ++k) {
        const TablePick& pick = table.picks()[static_cast<std::size_t>(k)];
        ForecastTurn t{.team = pick.team, .pickNumber = k + 1};
        if (pick.keeper != 0) {
            t.keeper = pick.keeper;
            t.keeperCategory = positionCategory(taken.positionOf(pick.keeper));
        } else if (!s.humanOwned[static_cast<std::size_t>(pick.team)]) {
            computerChooses = true;
        }
        s.turnsBefore.push_back(t);
    }
    s.computerLevel = settings.variance > 0.0f ? settings.variance : 0.0f;
    s.humanLevel = kHumanLevel;
    if (s.computerLevel > 0.0f && computerChooses) s.plainBlocks = plainEvaluation(run);
    // Its own noise for every turn of the draft, drawn from nothing the
    // draft's seed decides.
    s.seed = mixed(kForecastStream ^ mixed(static_cast<std::uint64_t>(turn.pickNumber)));
    return s;
}

namespace {

// A team's block: the places not drafted at the start, by category, in
// block order (each category's scores falling), with the size of the noise
// on its scores.
struct Block {
    struct Places {
        std::vector<float> score;
        std::vector<std::int16_t> player;
        std::vector<int> place;  // in the block, best first
    };
    std::array<Places, 10> byCategory;
    float scale = 0.0f;  // level times the deviation of the team's scores
};

Block blockOf(const ForecastSetup& s, const EvaluationImage& blocks, int team, float level) {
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
        if (player < 0 || static_cast<std::size_t>(player) >= s.taken.size() ||
            s.taken[static_cast<std::size_t>(player)])
            continue;
        Block::Places& in = b.byCategory[static_cast<std::size_t>(category - 1)];
        in.score.push_back(blocks.score(team, p));
        in.player.push_back(static_cast<std::int16_t>(player));
        in.place.push_back(p);
    }
    return b;
}

// A team's choice: the category and index of the place, -1 for none.
struct Choice {
    int category = 0;  // 1..10
    int index = -1;
    int player = 0;
    float value = 0.0f;  // its moved score
    int place = 0;       // its place in the block
};

// The state of one continuation.
struct Continuation {
    std::vector<std::array<int, 10>> needs;
    std::array<int, 10> needing{};      // how many teams still need each category
    std::vector<int>* stamp = nullptr;  // by player: the continuation that took him
    int id = 0;

    bool taken(int player) const { return (*stamp)[static_cast<std::size_t>(player)] == id; }
    void take(int player) { (*stamp)[static_cast<std::size_t>(player)] = id; }
    void book(int team, int category) {
        if (category < 1 || category > 10) return;
        const auto k = static_cast<std::size_t>(category - 1);
        int& own = needs[static_cast<std::size_t>(team)][k];
        if (own == 1) --needing[k];
        own = own - 1;
    }
    // The categories the team accepts now: with open needs those it still
    // needs, with its needs filled those no team needs.
    std::array<bool, 10> accepted(int team) const {
        const std::array<int, 10>& own = needs[static_cast<std::size_t>(team)];
        const bool filled = std::all_of(own.begin(), own.end(), [](int n) { return n <= 0; });
        std::array<bool, 10> yes{};
        for (std::size_t k = 0; k < 10; ++k) yes[k] = filled ? needing[k] == 0 : own[k] > 0;
        return yes;
    }
};

// What a team's walk found in one continuation, for its next pick in the
// same continuation (its noise is the same there): every place it weighed,
// with its moved score, and where each category's walk stopped. Before that
// point a place was weighed or is drafted (and stays drafted).
struct Walked {
    struct Weighed {
        float value = 0.0f;
        int place = 0;
        int player = 0;
        int category = 0;
    };
    int continuation = -1;
    std::vector<Weighed> weighed;
    std::array<std::size_t, 10> stop{};
};

// Whether (value, place) beats the best so far: the higher moved score,
// and of equal ones the earlier place, as the block's order has it.
bool beats(float value, int place, const Choice& best, float bestValue, int bestPlace) {
    return best.index < 0 || value > bestValue || (value == bestValue && place < bestPlace);
}

// The best acceptable place by moved score, every place of every accepted
// category weighed (the reference).
Choice chooseEveryPlace(const Block& b, const Continuation& c, const std::array<bool, 10>& accepted,
                        const ForecastNoise& noise) {
    Choice best;
    float bestValue = 0.0f;
    int bestPlace = 0;
    for (std::size_t k = 0; k < 10; ++k) {
        if (!accepted[k]) continue;
        const Block::Places& in = b.byCategory[k];
        for (std::size_t i = 0; i < in.score.size(); ++i) {
            const int p = in.player[i];
            if (c.taken(p)) continue;
            float value = in.score[i];
            if (b.scale > 0.0f) {
                const float shift = b.scale * noise(p);
                value = value + shift;
            }
            if (beats(value, in.place[i], best, bestValue, bestPlace)) {
                best = Choice{static_cast<int>(k) + 1, static_cast<int>(i), p};
                bestValue = value;
                bestPlace = in.place[i];
            }
        }
    }
    best.value = bestValue;
    best.place = bestPlace;
    return best;
}

// The same choice, walking less: without noise, each accepted category's
// first place still there; with noise, the places the team weighed earlier
// in this continuation first, then each accepted category walked on from
// where it stopped (its top places first, for a high bar early) until no
// later place can win even with the largest noise, the block being in
// score order.
Choice chooseBounded(const Block& b, const Continuation& c, const std::array<bool, 10>& accepted,
                     const ForecastNoise& noise, Walked& walked) {
    Choice best;
    float bestValue = 0.0f;
    int bestPlace = 0;
    if (!(b.scale > 0.0f)) {
        for (std::size_t k = 0; k < 10; ++k) {
            if (!accepted[k]) continue;
            const Block::Places& in = b.byCategory[k];
            for (std::size_t i = 0; i < in.score.size(); ++i) {
                if (c.taken(in.player[i])) continue;
                if (beats(in.score[i], in.place[i], best, bestValue, bestPlace)) {
                    best = Choice{static_cast<int>(k) + 1, static_cast<int>(i), in.player[i]};
                    bestValue = in.score[i];
                    bestPlace = in.place[i];
                }
                break;
            }
        }
        best.value = bestValue;
        best.place = bestPlace;
        return best;
    }
    if (walked.continuation != c.id) {
        walked.continuation = c.id;
        walked.weighed.clear();
        walked.stop.fill(0);
    }
    // Read once: the walk writes nothing they hold.
    const int* const stamp = c.stamp->data();
    const int id = c.id;
    const float scale = b.scale;
    for (const Walked::Weighed& w : walked.weighed) {
        if (!accepted[static_cast<std::size_t>(w.category - 1)] || stamp[w.player] == id) continue;
        if (beats(w.value, w.place, best, bestValue, bestPlace)) {
            best = Choice{w.category, 0, w.player};
            bestValue = w.value;
            bestPlace = w.place;
        }
    }
    const float reach = scale * kNoiseBound;
    for (const std::size_t most : {std::size_t{2}, std::size_t{0}}) {
        for (std::size_t k = 0; k < 10; ++k) {
            if (!accepted[k]) continue;
            const Block::Places& in = b.byCategory[k];
            const std::size_t count = in.score.size();
            const float* const score = in.score.data();
            const std::int16_t* const player = in.player.data();
            const int* const places = in.place.data();
            std::size_t i = walked.stop[k];
            for (std::size_t seen = 0; i < count; ++i) {
                const int p = player[i];
                if (stamp[p] == id) continue;
                if (best.index >= 0 && score[i] + reach < bestValue) break;
                if (most != 0 && seen++ == most) break;
                const float shift = scale * noise(p);
                const float value = score[i] + shift;
                const int place = places[i];
                walked.weighed.push_back({value, place, p, static_cast<int>(k) + 1});
                if (beats(value, place, best, bestValue, bestPlace)) {
                    best = Choice{static_cast<int>(k) + 1, static_cast<int>(i), p};
                    bestValue = value;
                    bestPlace = place;
                }
            }
            walked.stop[k] = i;
        }
    }
    best.value = bestValue;
    best.place = bestPlace;
    return best;
}

// What the continuations of one choice at this turn came to.
struct Outcome {
    std::vector<int> takenCount;      // by player: in how many continuations he went
    std::vector<ForecastGone> first;  // where he went in the first one that took him
    std::vector<char> alike;          // he went at the same pick to the same team each time
    int runs = 0;
};

class Forecaster {
  public:
    Forecaster(const ForecastSetup& s, bool bounded) : s_(s), bounded_(bounded) {
        const int teams = static_cast<int>(s.needs.size()) - 1;
        blocks_.resize(static_cast<std::size_t>(teams) + 1);
        walked_.resize(static_cast<std::size_t>(teams) + 1);
        std::vector<char> read(static_cast<std::size_t>(teams) + 1, 0);
        auto readBlock = [&](int t, float level, bool plain) {
            if (t < 1 || t > teams || read[static_cast<std::size_t>(t)]) return;
            read[static_cast<std::size_t>(t)] = 1;
            const EvaluationImage& image = plain && s.plainBlocks ? *s.plainBlocks : *s.blocks;
            blocks_[static_cast<std::size_t>(t)] = blockOf(s, image, t, level);
        };
        readBlock(s.team, 0.0f, false);  // its own choice now: its profile's, known
        for (const ForecastTurn& turn : s.turnsBefore) {
            if (turn.keeper != 0 || turn.team == s.team) continue;
            const bool human = s.humanOwned[static_cast<std::size_t>(turn.team)] != 0;
            if (human) {
                readBlock(turn.team, s.humanLevel, false);
            } else {
                readBlock(turn.team, s.computerLevel, true);
                if (s.computerLevel > 0.0f) known_ = false;
            }
            if (human) known_ = false;
        }
        for (int t = 1; t <= teams; ++t)
            for (std::size_t c = 0; c < 10; ++c)
                if (s.needs[static_cast<std::size_t>(t)][c] > 0) ++needing_[c];
        // Every pool player's category, for a queued player.
        const std::size_t players = s.taken.size();
        category_.assign(players, 0);
        if (s.blocks != nullptr && s.blocks->teamCount() >= 1)
            for (int p = 1; p <= s.blocks->poolCount(); ++p) {
                const int player = s.blocks->player(1, p);
                if (player >= 0 && static_cast<std::size_t>(player) < players)
                    category_[static_cast<std::size_t>(player)] =
                        static_cast<std::uint8_t>(positionCategory(s.blocks->position(1, p)));
            }
        stamp_.assign(players, -1);
        ownPlace_.resize(static_cast<std::size_t>(teams) + 1);
        for (int t = 1; t <= teams; ++t)
            for (std::size_t k = 0; k < 10; ++k) {
                const Block::Places& in = blocks_[static_cast<std::size_t>(t)].byCategory[k];
                for (std::size_t i = 0; i < in.player.size(); ++i)
                    if (in.player[i] == s.ownPick)
                        ownPlace_[static_cast<std::size_t>(t)] = {true, in.score[i], in.place[i],
                                                                  static_cast<int>(k) + 1};
            }
    }

    // Whether every continuation is the same: then one is worked out.
    bool known() const { return known_; }

    // The continuations in which the team takes `own` now (0: nobody). With
    // `watched`, only his fate is wanted: a continuation ends once he goes.
    bool play(int own, int runs, const std::atomic<bool>* cancel, Outcome& out, int watched = 0) {
        start(out, runs);
        for (int r = 0; r < runs; ++r) {
            if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return false;
            playOnce(own, seedOf(r), watched, out);
        }
        return true;
    }

    // The same as play(ownPick) into `main` and play(his next choice,
    // watching him) into `passed`, worked out together: the two
    // continuations of a seed are the same draft until a team takes the
    // recommended player in the second or his next choice in the first, so
    // the second is worked out on its own only from where they part.
    bool playBoth(int runs, const std::atomic<bool>* cancel, Outcome& main, Outcome& passed) {
        const int own = s_.ownPick;
        const int next = ownChoiceWithout(own);
        start(main, runs);
        start(passed, runs);
        for (int r = 0; r < runs; ++r) {
            if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return false;
            const std::uint64_t seed = seedOf(r);
            Continuation c = fresh();
            c.take(own);
            // The second continuation's needs: the team's own, and how many
            // teams need each category.
            std::array<int, 10> otherOwn = s_.needs[static_cast<std::size_t>(s_.team)];
            std::array<int, 10> otherNeeding = c.needing;
            bookIn(otherOwn, otherNeeding, category_[static_cast<std::size_t>(next)]);
            c.book(s_.team, category_[static_cast<std::size_t>(own)]);
            enum class Fate { Open, Gone, Parted } fate = Fate::Open;
            const ForecastTurn* goneAt = nullptr;
            for (const ForecastTurn& turn : s_.turnsBefore) {
                const int t = turn.team;
                if (turn.keeper != 0) {
                    bookBoth(c, otherOwn, otherNeeding, t, turn.keeperCategory);
                    continue;
                }
                const std::array<bool, 10> accepted = c.accepted(t);
                if (fate == Fate::Open && c.needing != otherNeeding && filled(c, t))
                    for (std::size_t k = 0; k < 10; ++k)
                        if ((c.needing[k] == 0) != (otherNeeding[k] == 0)) fate = Fate::Parted;
                if (s_.humanOwned[static_cast<std::size_t>(t)] != 0) {
                    const int queued = queuePick(t, c, 0, 0);
                    if (fate == Fate::Open) {
                        const int otherQueued = queuePick(t, c, own, next);
                        if (otherQueued == own) {
                            fate = Fate::Gone;
                            goneAt = &turn;
                        } else if (otherQueued != queued) {
                            fate = Fate::Parted;
                        }
                    }
                    if (queued > 0) {
                        c.take(queued);
                        bookBoth(c, otherOwn, otherNeeding, t,
                                 category_[static_cast<std::size_t>(queued)]);
                        record(main, queued, turn);
                        continue;
                    }
                }
                const Choice choice = choose(t, c, seed, accepted);
                if (fate == Fate::Open) {
                    if (choice.index >= 0 && choice.player == next) {
                        fate = Fate::Parted;
                    } else if (wouldTakeOwn(t, seed, accepted, choice)) {
                        fate = Fate::Gone;
                        goneAt = &turn;
                    }
                }
                if (choice.index < 0) continue;
                c.take(choice.player);
                bookBoth(c, otherOwn, otherNeeding, t, choice.category);
                record(main, choice.player, turn);
            }
            if (fate == Fate::Gone) record(passed, own, *goneAt);
            if (fate == Fate::Parted) playOnce(next, seed, own, passed);
        }
        return true;
    }

    // The team's choice this turn were it not to take `player`: its
    // profile's next.
    int ownChoiceWithout(int player) {
        Continuation c = fresh();
        if (player >= 0 && static_cast<std::size_t>(player) < s_.taken.size()) c.take(player);
        return choose(s_.team, c, 0, c.accepted(s_.team)).player;
    }

  private:
    void start(Outcome& out, int runs) const {
        const std::size_t players = s_.taken.size();
        out.takenCount.assign(players, 0);
        out.first.assign(players, ForecastGone{});
        out.alike.assign(players, 1);
        out.runs = runs;
    }
    std::uint64_t seedOf(int run) const { return mixed(s_.seed + static_cast<std::uint64_t>(run)); }
    Continuation fresh() {
        Continuation c;
        c.stamp = &stamp_;
        c.id = ++ids_;
        c.needs = s_.needs;
        c.needing = needing_;
        return c;
    }
    static void record(Outcome& out, int player, const ForecastTurn& turn) {
        auto& n = out.takenCount[static_cast<std::size_t>(player)];
        ForecastGone& first = out.first[static_cast<std::size_t>(player)];
        const ForecastGone here{.pickNumber = turn.pickNumber, .team = turn.team};
        if (n == 0)
            first = here;
        else if (!(first == here))
            out.alike[static_cast<std::size_t>(player)] = 0;
        ++n;
    }
    static bool filled(const Continuation& c, int team) {
        const std::array<int, 10>& own = c.needs[static_cast<std::size_t>(team)];
        return std::all_of(own.begin(), own.end(), [](int n) { return n <= 0; });
    }
    static void bookIn(std::array<int, 10>& own, std::array<int, 10>& needing, int category) {
        if (category < 1 || category > 10) return;
        const auto k = static_cast<std::size_t>(category - 1);
        if (own[k] == 1) --needing[k];
        own[k] = own[k] - 1;
    }
    // A pick booked in both continuations: the team's own needs differ
    // between them, every other team's are the same.
    void bookBoth(Continuation& c, std::array<int, 10>& otherOwn, std::array<int, 10>& otherNeeding,
                  int team, int category) const {
        if (category < 1 || category > 10) return;
        if (team == s_.team) {
            c.book(team, category);
            bookIn(otherOwn, otherNeeding, category);
            return;
        }
        const auto k = static_cast<std::size_t>(category - 1);
        if (c.needs[static_cast<std::size_t>(team)][k] == 1) --otherNeeding[k];
        c.book(team, category);
    }
    // Whether, with the recommended player still there, the team would take
    // him rather than `choice`.
    bool wouldTakeOwn(int team, std::uint64_t seed, const std::array<bool, 10>& accepted,
                      const Choice& choice) const {
        const OwnPlace& own = ownPlace_[static_cast<std::size_t>(team)];
        if (!own.present || !accepted[static_cast<std::size_t>(own.category - 1)]) return false;
        const Block& b = blocks_[static_cast<std::size_t>(team)];
        float value = own.score;
        if (b.scale > 0.0f) {
            const float shift = b.scale * ForecastNoise(seed, team)(s_.ownPick);
            value = value + shift;
        }
        return beats(value, own.place, choice, choice.value, choice.place);
    }

    // The first of another human's queue still there (0: none). `back` is
    // there and `gone` is not, whatever the continuation says.
    int queuePick(int team, const Continuation& c, int back, int gone) const {
        for (int q : s_.queues[static_cast<std::size_t>(team)]) {
            if (q <= 0 || static_cast<std::size_t>(q) >= s_.taken.size()) continue;
            if (s_.taken[static_cast<std::size_t>(q)] || q == gone) continue;
            if (c.taken(q) && q != back) continue;
            return q;
        }
        return 0;
    }

    // One continuation into `out`.
    void playOnce(int own, std::uint64_t seed, int watched, Outcome& out) {
        Continuation c = fresh();
        const std::size_t players = s_.taken.size();
        if (own > 0 && static_cast<std::size_t>(own) < players) {
            c.take(own);
            c.book(s_.team, category_[static_cast<std::size_t>(own)]);
        }
        for (const ForecastTurn& turn : s_.turnsBefore) {
            const int player = pickAt(turn, c, seed);
            if (player <= 0) continue;
            c.take(player);
            record(out, player, turn);
            if (player == watched) break;
        }
    }

    Choice choose(int team, const Continuation& c, std::uint64_t seed,
                  const std::array<bool, 10>& accepted) {
        const Block& b = blocks_[static_cast<std::size_t>(team)];
        const ForecastNoise noise(seed, team);
        if (!bounded_) return chooseEveryPlace(b, c, accepted, noise);
        return chooseBounded(b, c, accepted, noise, walked_[static_cast<std::size_t>(team)]);
    }

    // Who goes at a pick (0: the team passes, or keeps a player taken from
    // the start). Books the team's needs.
    int pickAt(const ForecastTurn& turn, Continuation& c, std::uint64_t seed) {
        const int t = turn.team;
        if (turn.keeper != 0) {
            // The kept player was taken from the start; his team's needs
            // count him as any pick.
            c.book(t, turn.keeperCategory);
            return 0;
        }
        if (s_.humanOwned[static_cast<std::size_t>(t)] != 0) {
            // Another human: his queue first.
            const int queued = queuePick(t, c, 0, 0);
            if (queued > 0) {
                c.book(t, category_[static_cast<std::size_t>(queued)]);
                return queued;
            }
        }
        const Choice choice = choose(t, c, seed, c.accepted(t));
        if (choice.index < 0) return 0;
        c.book(t, choice.category);
        return choice.player;
    }

    // The recommended player's place in a team's block.
    struct OwnPlace {
        bool present = false;
        float score = 0.0f;
        int place = 0;
        int category = 0;
    };

    const ForecastSetup& s_;
    bool bounded_;
    bool known_ = true;
    std::vector<Block> blocks_;
    std::vector<Walked> walked_;      // by team
    std::vector<OwnPlace> ownPlace_;  // by team
    std::array<int, 10> needing_{};
    std::vector<std::uint8_t> category_;
    std::vector<int> stamp_;
    int ids_ = 0;
};

void fill(const Outcome& out, std::size_t p, ForecastFigures& f) {
    const int gone = out.takenCount[p];
    f.chance[p] = static_cast<float>(out.runs - gone) / static_cast<float>(out.runs);
    if (gone == out.runs && out.alike[p]) f.gone[p] = out.first[p];
}

ForecastFigures continueDraft(const ForecastSetup& s, const std::atomic<bool>* cancel,
                              bool bounded) {
    ForecastFigures f;
    if (s.blocks == nullptr || !s.nextTurn || s.runs < 1 || s.needs.size() < 2) return f;
    Forecaster forecaster(s, bounded);
    const int runs = forecaster.known() ? 1 : s.runs;
    const std::size_t players = s.taken.size();
    const auto own = static_cast<std::size_t>(s.ownPick);
    const bool passedOver = s.ownPick > 0 && own < players && !s.taken[own];
    // The recommended player himself: passed over now, the team takes its
    // next choice instead.
    Outcome main;
    Outcome passed;
    if (bounded && passedOver) {
        if (!forecaster.playBoth(runs, cancel, main, passed)) return {};
    } else {
        if (!forecaster.play(passedOver ? s.ownPick : 0, runs, cancel, main)) return {};
        if (passedOver && !forecaster.play(forecaster.ownChoiceWithout(s.ownPick), runs, cancel,
                                           passed, s.ownPick))
            return {};
    }
    f.chance.assign(players, 0.0f);
    f.gone.assign(players, ForecastGone{});
    for (std::size_t p = 0; p < players; ++p)
        if (!s.taken[p]) fill(main, p, f);
    if (passedOver) {
        f.gone[own] = ForecastGone{};
        fill(passed, own, f);
    }
    return f;
}

}  // namespace

ForecastFigures forecastFigures(const ForecastSetup& setup, const std::atomic<bool>* cancel) {
    return continueDraft(setup, cancel, true);
}

std::vector<float> forecastAvailability(const ForecastSetup& setup,
                                        const std::atomic<bool>* cancel) {
    return forecastFigures(setup, cancel).chance;
}

ForecastFigures forecastFiguresReference(const ForecastSetup& setup) {
    return continueDraft(setup, nullptr, false);
}

std::vector<float> forecastAvailabilityReference(const ForecastSetup& setup) {
    return forecastFiguresReference(setup).chance;
}

std::string chanceText(float chance) {
    return std::to_string(static_cast<int>(std::lround(chance * 100.0f))) + "%";
}

std::string forecastText(float chance) {
    return "Next turn: " + chanceText(chance) + " still available";
}

std::string goneText(int pickNumber, const std::string& teamName) {
    return "Gone at pick " + std::to_string(pickNumber) + ", " + teamName;
}

}  // namespace zandrel
