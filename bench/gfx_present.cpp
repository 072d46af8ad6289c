// Presenting a finished frame: the 16 KB block copy on CGA, 8 KB of latched copies on EGA.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/game.h"
#include "gfx/display.h"
#include "host/common/null_host.h"
#include "pc/pc.h"

namespace {

void present(benchmark::State& state, uint8_t display_choice) {
    NullHost host;
    Pc pc(host);
    Game g(pc);
    init_display(g, display_choice);
    g.gfx.draw.pen_colour = 1;
    clear_screen(g);
    for (auto _ : state) present_frame(g);
    benchmark::DoNotOptimize(pc.video.cga.data());
    benchmark::DoNotOptimize(pc.video.ega.data());
    state.SetItemsProcessed(state.iterations());
}

void BM_PresentFrameCga(benchmark::State& state) {
    present(state, 1);
}
void BM_PresentFrameEga(benchmark::State& state) {
    present(state, 2);
}

BENCHMARK(BM_PresentFrameCga);
BENCHMARK(BM_PresentFrameEga);

}  // namespace
