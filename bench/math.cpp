// The distance and the arctangent, run for every object of every frame by the projection and the opponents.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "math/atan.h"
#include "math/distance.h"
#include "math/scale.h"
#include "math/trig.h"

namespace {
struct Difference {
    int16_t dx, dalt, dz;
};

// Differences of every size the game meets, from a few units to the overflow range, of both signs.
std::array<Difference, 4096> make_differences() {
    std::array<Difference, 4096> out{};
    uint32_t seed = 2024;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        const auto v = static_cast<int32_t>((seed >> 8) & 0xFFFF) - 32768;
        return static_cast<int16_t>(v >> ((seed >> 28) & 7));  // spread the magnitudes
    };
    for (Difference& d : out) d = {next(), next(), next()};
    return out;
}

const std::array<Difference, 4096> differences = make_differences();

// What the projection measures: differences inside a balloon's range box.
std::array<Difference, 4096> make_near_differences() {
    std::array<Difference, 4096> out{};
    uint32_t seed = 77;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int16_t>(static_cast<int32_t>((seed >> 8) % 4093) - 2046);
    };
    for (Difference& d : out) d = {next(), next(), next()};
    return out;
}

const std::array<Difference, 4096> near_differences = make_near_differences();

void BM_distance(benchmark::State& state, const std::array<Difference, 4096>& table) {
    size_t i = 0;
    for (auto _ : state) {
        const Difference& d = table[i++ & 4095];
        benchmark::DoNotOptimize(distance_of(d.dx, d.dalt, d.dz));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_distance, anywhere, differences);
BENCHMARK_CAPTURE(BM_distance, in_range_box, near_differences);

void BM_atan8(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        const Difference& d = differences[i++ & 4095];
        benchmark::DoNotOptimize(atan8(d.dx, d.dz));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_atan8);

void BM_scale_by_cosine(benchmark::State& state) {
    size_t i = 0;
    for (auto _ : state) {
        const Difference& d = differences[i++ & 4095];
        benchmark::DoNotOptimize(scale(d.dx, cos8(static_cast<Angle8>(d.dz))));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_scale_by_cosine);
}  // namespace
