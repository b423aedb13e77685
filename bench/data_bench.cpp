// The league scan of the largest league file the program accepts, the
// per-team sort of a full pool by score, and the order of a varied pass.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/evaluation/variance.h"
#include "engine/sort/distinct_order.h"
#include "engine/sort/record_sort.h"
#include "league/league_file.h"
#include "progress/progress_sink.h"

namespace zandrel {

namespace {

std::vector<std::uint8_t> largestLeague() {
    std::vector<std::uint8_t> image(32767);
    std::uint32_t state = 12345;
    for (auto& byte : image) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 24);
        if (byte == 'T') byte = 't';
    }
    for (std::size_t pos = 100; pos + 294 < image.size() && pos < 100 + 28 * 294; pos += 294)
        std::memcpy(image.data() + pos + 5, "T00:", 4);
    return image;
}

void BM_ScanLargestLeague(benchmark::State& state) {
    auto image = largestLeague();
    NullProgress progress;
    for (auto _ : state) {
        auto offsets = scanTeams(image.data(), image.size(), progress);
        benchmark::DoNotOptimize(offsets.data());
    }
}
BENCHMARK(BM_ScanLargestLeague)->Unit(benchmark::kMicrosecond);

// 1,260 pool entries (28 teams x 45) with scores that repeat, as a team's
// ratings of a pool do.
std::vector<std::uint8_t> poolEntries() {
    constexpr std::size_t kCount = 1260, kSize = 32;
    std::vector<std::uint8_t> pool(kCount * kSize);
    std::uint32_t state = 777;
    for (std::size_t n = 0; n < kCount; ++n) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        float score = static_cast<float>(static_cast<int>(state % 4001) - 2000) / 500.0f;
        std::memcpy(pool.data() + n * kSize, &score, sizeof score);
        auto player = static_cast<std::int16_t>(n + 1);
        std::memcpy(pool.data() + n * kSize + 4, &player, sizeof player);
    }
    return pool;
}

void BM_SortPoolByScore(benchmark::State& state) {
    const auto start = poolEntries();
    auto pool = start;
    // The copy back to the unsorted pool (40 KB) is timed too: pausing the
    // timer around it costs more than the copy itself.
    for (auto _ : state) {
        std::memcpy(pool.data(), start.data(), start.size());
        sortRecords(pool.data(), 1260, true, 32, 0, SortKey::Single);
        benchmark::DoNotOptimize(pool.data());
    }
}
BENCHMARK(BM_SortPoolByScore)->Unit(benchmark::kMicrosecond);

// The order of a varied pass's 4,995 scores (111 teams x 45) or 1,260 (28
// teams): few values moved by a noise, so nearly all differ. First
// argument 0: the record sort's order; 1: the order for keys that differ
// (by places on a scale, else the radix sort of the bits, the record
// sort's when two are equal). Second: the number of scores.
void BM_OrderOfVariedScores(benchmark::State& state) {
    const int count = static_cast<int>(state.range(1));
    const auto size = static_cast<std::size_t>(count);
    std::vector<float> scores(size);
    std::vector<std::int16_t> players(size);
    std::uint32_t random = 4242;
    for (std::size_t n = 0; n < size; ++n) {
        random = random * 1103515245u + 12345u;
        scores[n] = static_cast<float>(random >> 8) / 4194304.0f - 2.0f;
        players[n] = static_cast<std::int16_t>(n + 1);
    }
    perturbScores(scores.data(), count, players.data(), 1.0f, 9, 1);
    std::vector<std::uint32_t> from(size);
    if (!radixOrderOfDistinctSingles(scores.data(), size, true, from.data()))
        state.SkipWithError("two scores are equal");
    for (auto _ : state) {
        if (state.range(0) == 0)
            sortOrderOfSingles(scores.data(), size, true, from.data());
        else
            sortOrderOfDistinctSingles(scores.data(), size, true, from.data());
        benchmark::DoNotOptimize(from.data());
    }
}
BENCHMARK(BM_OrderOfVariedScores)
    ->ArgNames({"distinct", "scores"})
    ->Args({0, 4995})
    ->Args({1, 4995})
    ->Args({0, 1260})
    ->Args({1, 1260})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace zandrel
