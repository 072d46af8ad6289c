// A whole forward-view frame of the busiest mission (six armed opponents, twenty clouds, bullets and smoke
// in the air) simulated, composed and presented, on each adapter; and for comparison the cost of writing
// every pixel of the frame once (the whole back buffer filled, then presented), by span fill and by memset.
#include <benchmark/benchmark.h>

#include <cstring>

#include "career/mission_setup.h"
#include "game/game.h"
#include "gfx/display.h"
#include "gfx/span.h"
#include "host/common/null_host.h"
#include "pc/pc.h"
#include "shell/mission_loop.h"
#include "view/object_pass.h"
#include "view/set_up_view.h"

namespace {

constexpr uint8_t kHornetsNest = 3;
constexpr uint16_t kMostClouds = 20;

void take_off(Game& g, uint8_t adapter) {
    init_display(g, adapter);
    g.shell.in_mission = 1;
    g.career.mission.mission_number = kHornetsNest;
    g.career.mission.clouds_on = 1;
    g.career.mission.cloud_count = kMostClouds;
    mission_setup(g);
    g.gfx.draw.pen_colour = 0;
    clear_screen(g);
    set_up_view(g);
}

// The guns fire every frame and the damaged aircraft trails smoke. The tank, the ammunition, the height and
// the opponents' strength are topped up and the kills forgotten, so that the fight goes on for ever.
void fly_and_draw_one_frame(Game& g) {
    PlayerFlight& f = g.world.flight;
    f.fuel = 20000;
    f.ammo = 200;
    f.altitude = 2300;
    f.pitch = 0;
    f.airspeed = 120;
    player_object(g.world).life = 60;
    for (size_t slot = 1; slot < 7; ++slot) {
        WorldObject& r = g.world.object_table[slot];
        r.life = 100;
        r.kind = kind::kAircraft;
    }
    g.world.combat.mission_kills = 0;
    g.career.mission.mission_over_timer = 0;
    read_frame_controls(g);
    g.platform.fire_pressed = 1;
    simulate_frame(g);
    draw_frame(g);
    finish_frame(g);
}

void BM_FrontViewFrame(benchmark::State& state) {
    NullHost host;
    Pc pc(host);
    Game g(pc);
    take_off(g, static_cast<uint8_t>(state.range(0)));
    for (int warm = 0; warm < 50; ++warm) fly_and_draw_one_frame(g);
    uint64_t drawn = 0;
    for (auto _ : state) {
        fly_and_draw_one_frame(g);
        drawn += g.view.draw_count;
    }
    state.counters["objects_drawn"] =
        benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
    state.counters["bullets"] = g.world.bullet_count + g.world.enemy_bullet_count;
    state.counters["smoke"] = g.world.smoke_count;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrontViewFrame)->ArgName("adapter")->Arg(1)->Arg(2);

// Every pixel of the screen written once through the span fill, then presented.
void BM_FillEveryPixelOnce(benchmark::State& state) {
    NullHost host;
    Pc pc(host);
    Game g(pc);
    init_display(g, static_cast<uint8_t>(state.range(0)));
    for (auto _ : state) {
        g.gfx.draw.pen_colour = static_cast<uint16_t>(g.gfx.draw.pen_colour ^ 1);
        clear_screen(g);
        present_frame(g);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FillEveryPixelOnce)->ArgName("adapter")->Arg(1)->Arg(2);

// The floor: the back buffer's bytes set by memset (the four EGA planes, or the CGA array), then presented.
void BM_MemsetBackBuffer(benchmark::State& state) {
    NullHost host;
    Pc pc(host);
    Game g(pc);
    init_display(g, static_cast<uint8_t>(state.range(0)));
    uint8_t value = 0;
    for (auto _ : state) {
        ++value;
        if (is_cga(g)) {
            std::memset(g.gfx.cga_back_buffer.data(), value, g.gfx.cga_back_buffer.size());
        } else {
            for (auto& plane : pc.video.planes) std::memset(plane.data() + 8192, value, 8000);
        }
        present_frame(g);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MemsetBackBuffer)->ArgName("adapter")->Arg(1)->Arg(2);

}  // namespace
