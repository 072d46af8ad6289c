// What a front pays to show one frame: the visible page turned into RGB pixels, for each adapter and for
// the text screen.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "host/common/null_host.h"
#include "host/common/screen_image.h"
#include "pc/pc.h"

namespace {

void convert(benchmark::State& state, uint8_t mode) {
    NullHost host;
    Pc pc(host);
    pc.bios_set_mode(mode);
    uint32_t x = 1;
    // One generator runs on through both picture memories, so they hold varied pixels instead of
    // one flat colour; the fixed seed makes every run convert the same picture.
    for (auto& b : pc.video.cga) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 16);
    for (auto& planes : pc.video.ega) planes = (x = x * 1103515245u + 12345u);
    // The remainder is taken before 'A' is added, so each cell holds a letter from A to Z.
    for (auto& cell : pc.console.cells) cell = {static_cast<uint8_t>('A' + (x = x * 69069u + 1) % 26), 0x1F};
    ScreenImage image;
    for (auto _ : state) {
        render_screen(pc, image);
        benchmark::DoNotOptimize(image.pixels.data());
        // Makes the compiler treat the pixels as read after each pass, so no pass's writes can be
        // dropped as overwritten by the next.
        benchmark::ClobberMemory();
    }
    // Counts pixels, not frames, so modes with different image sizes can be compared by rate.
    state.SetItemsProcessed(state.iterations() * image.width * image.height);
}

void BM_PageToRgbCga(benchmark::State& state) {
    convert(state, 4);
}
void BM_PageToRgbEga(benchmark::State& state) {
    convert(state, 0x0D);
}
void BM_TextScreenToRgb(benchmark::State& state) {
    convert(state, 3);
}

}  // namespace

BENCHMARK(BM_PageToRgbCga)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageToRgbEga)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextScreenToRgb)->Unit(benchmark::kMicrosecond);
