// The main menu drawn from scratch and presented, with its tick mark: what every return to the menu costs.
#include "shell/main_menu.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "gfx/display.h"
#include "pc/host_link.h"
#include "pc/pc.h"
#include "shell/game.h"

namespace {

class NullHost : public HostLink {
  public:
    uint64_t time_of_day_us() override { return 0; }
    void keyboard_empty(Pc&) override {}
    void frame_presented(Pc&) override {}
    void speaker_changed(Pc&) override {}
    void busy_wait(Pc&, uint32_t) override {}
    void mission_frame_done(Pc&) override {}
};

void draw_menu(benchmark::State& state, uint8_t display_choice) {
    NullHost host;
    Pc pc(host);
    Game g(pc);
    init_display(g, display_choice);
    std::memcpy(g.career.roster[0].name.data(), "BIGGLES", 7);
    g.career.pilot_count = 1;
    for (auto _ : state) draw_main_menu(g);
    benchmark::DoNotOptimize(pc.video.cga.data());
    benchmark::DoNotOptimize(pc.video.planes.data());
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
