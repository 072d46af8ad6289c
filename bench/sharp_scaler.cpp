// The window's one pass from the PC's 320 x 200 picture to the window's pixels, at the sizes that matter,
// whole or only where a frame changed.
#include "host/common/sharp_scaler.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void Scale(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const bool smoothing = state.range(2) != 0;
    std::vector<uint32_t> picture(320 * 200);
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = 0xFF000000 | static_cast<uint32_t>(i * 2654435761u);
    std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
    SharpScaler scaler;
    scaler.set_size(320, 200, w, h, smoothing);
    for (auto _ : state) {
        scaler.scale(picture.data(), out.data(), static_cast<size_t>(w));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}

// Only the target pixels that show a changed box: the propeller's and the sky's part of the view on the
// runway, the most a frame there changes.
void ScalePart(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    std::vector<uint32_t> picture(320 * 200, 0xFF55AAFF);
    std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
    SharpScaler scaler;
    scaler.set_size(320, 200, w, h, true);
    const PictureRect part = scaler.showing(PictureRect{58, 39, 205, 71});
    for (auto _ : state) {
        scaler.scale(picture.data(), out.data(), static_cast<size_t>(w), part);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * part.w * part.h);
}

}  // namespace

BENCHMARK(ScalePart)
    ->ArgNames({"w", "h"})
    ->Args({960, 720})
    ->Args({1920, 1440})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Scale)
    ->ArgNames({"w", "h", "smooth"})
    ->Args({960, 720, 1})
    ->Args({960, 600, 1})
    ->Args({1440, 1080, 1})
    ->Args({1920, 1440, 1})
    ->Args({1920, 1440, 0})
    ->Unit(benchmark::kMicrosecond);
