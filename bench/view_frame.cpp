// A whole frame of the busiest mission (six armed opponents, twenty clouds, bullets and smoke in the air)
// simulated, composed and presented, on each adapter, in the forward view and in the other six; and for
// comparison the cost of writing every pixel of the frame once (the whole back buffer filled, then
// presented), by span fill and by memset. The other views are flown two ways: as they are (looking back,
// the opponents chasing the aircraft are close and large), and aimed ahead, each frame drawn with the
// aircraft's heading turned so that the view looks where the forward view looks: the same scene through
// each view. The Instructions runs fly a fixed 1,000 frames for bench/frame_instructions.sh, which counts
// their instructions under callgrind.
#include <benchmark/benchmark.h>

#include <algorithm>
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
constexpr int kWarmUpFrames = 50;
constexpr int kCountedFrames = 1000;

// Views 0 to 3 look front, right, back and left from the cockpit; 4 to 6 are the outside views, near to
// far. The view is set up as its key does it.
void take_off(Game& g, uint8_t adapter, int view) {
    init_display(g, adapter);
    g.shell.in_mission = 1;
    g.career.mission.mission_number = kHornetsNest;
    g.career.mission.clouds_on = 1;
    g.career.mission.cloud_count = kMostClouds;
    mission_setup(g);
    g.gfx.draw.pen_colour = 0;
    clear_screen(g);
    if (view < 4) {
        g.platform.look_direction = static_cast<uint8_t>(view);
        g.platform.look_angle = look::kAngle[view];
        set_up_view(g);
    } else {
        g.platform.outside_view = 0xFF;
        g.platform.chase_zoom = static_cast<uint8_t>(view - 4);
    }
}

// The difference between the view's line of sight and the aircraft's heading, and the forward view's.
uint8_t turn_from_ahead(const Game& g) {
    const PlatformState& p = g.platform;
    const uint8_t look_angle = p.outside_view != 0 ? 0x50 : look::kAngle[p.look_direction & 3];
    return static_cast<uint8_t>(look_angle - look::kAngle[look::kFront]);
}

// The guns fire every frame and the damaged aircraft trails smoke. The tank, the ammunition, the height and
// the opponents' strength are topped up and the kills forgotten, so that the fight goes on for ever.
void fly_and_draw_one_frame(Game& g, bool aimed_ahead = false) {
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
    const uint8_t heading = f.heading;
    if (aimed_ahead) f.heading = static_cast<uint8_t>(heading - turn_from_ahead(g));
    draw_frame(g);
    f.heading = heading;
    finish_frame(g);
}

void fly_view(benchmark::State& state, int view, bool aimed_ahead = false) {
    NullHost host;
    Pc pc(host);
    Game g(pc);
    take_off(g, static_cast<uint8_t>(state.range(0)), view);
    for (int warm = 0; warm < kWarmUpFrames; ++warm) fly_and_draw_one_frame(g, aimed_ahead);
    uint64_t drawn = 0;
    for (auto _ : state) {
        fly_and_draw_one_frame(g, aimed_ahead);
        drawn += g.view.draw_count;
    }
    state.counters["objects_drawn"] =
        benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
    state.counters["bullets"] = g.world.bullet_count + g.world.enemy_bullet_count;
    state.counters["smoke"] = g.world.smoke_count;
    state.SetItemsProcessed(state.iterations());
}

void BM_FrontViewFrame(benchmark::State& state) {
    fly_view(state, 0);
}
BENCHMARK(BM_FrontViewFrame)->ArgName("adapter")->Arg(1)->Arg(2);

// Right, back, left; outside near, middle, far.
void BM_OtherViewFrame(benchmark::State& state) {
    fly_view(state, static_cast<int>(state.range(1)));
}
BENCHMARK(BM_OtherViewFrame)->ArgNames({"adapter", "view"})->ArgsProduct({{1, 2}, {1, 2, 3, 4, 5, 6}});

// The same, aimed ahead.
void BM_AimedViewFrame(benchmark::State& state) {
    fly_view(state, static_cast<int>(state.range(1)), true);
}
BENCHMARK(BM_AimedViewFrame)->ArgNames({"adapter", "view"})->ArgsProduct({{1, 2}, {1, 2, 3, 4, 5, 6}});

// The frames bench/frame_instructions.sh counts (callgrind collects inside this function only).
__attribute__((noinline)) void counted_frames(Game& g, bool aimed_ahead) {
    for (int frame = 0; frame < kCountedFrames; ++frame) fly_and_draw_one_frame(g, aimed_ahead);
    benchmark::DoNotOptimize(g.view.draw_count);
}

void BM_Instructions(benchmark::State& state) {
    NullHost host;
    Pc pc(host);
    Game g(pc);
    const bool aimed_ahead = state.range(2) != 0;
    take_off(g, static_cast<uint8_t>(state.range(0)), static_cast<int>(state.range(1)));
    for (int warm = 0; warm < kWarmUpFrames; ++warm) fly_and_draw_one_frame(g, aimed_ahead);
    for (auto _ : state) counted_frames(g, aimed_ahead);
}
BENCHMARK(BM_Instructions)
    ->ArgNames({"adapter", "view", "aimed"})
    ->ArgsProduct({{1, 2}, {0, 1, 2, 3, 4, 5, 6}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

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
            std::fill_n(pc.video.ega.begin() + 8192, 8000, 0x01010101u * value);
        }
        present_frame(g);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MemsetBackBuffer)->ArgName("adapter")->Arg(1)->Arg(2);

}  // namespace
