// The main menu drawn from scratch and presented, with its tick mark: what every return to the menu costs.
#include "shell/main_menu.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "game/game.h"
#include "gfx/display.h"
#include "host/common/null_host.h"
#include "pc/pc.h"

namespace {

void draw_menu(benchmark::State& state, uint8_t display_choice) {
    NullHost host;
    Pc pc(host);
    Game g(pc);
    init_display(g, display_choice);
    std::memcpy(g.career.roster[0].name.data(), "BIGGLES", 7);
    g.career.pilot_count = 1;
    for (auto _ : state) draw_main_menu(g);
    benchmark::DoNotOptimize(pc.video.cga.data());
    benchmark::DoNotOptimize(pc.video.ega.data());
}

void BM_MainMenuCga(benchmark::State& state) {
    draw_menu(state, 1);
}
void BM_MainMenuEga(benchmark::State& state) {
    draw_menu(state, 2);
}

}  // namespace

BENCHMARK(BM_MainMenuCga)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainMenuEga)->Unit(benchmark::kMicrosecond);
