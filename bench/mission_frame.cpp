// One mission frame without its picture: clock, keys, flight model, object motion, opponents, guns and
// bullets, the loop's bookkeeping and the mission-over checks. A second run counts heap allocations over
// 10,000 whole frames, pictures included, in every view in turn (there must be none).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "allocation_counter.h"
#include "career/mission_setup.h"
#include "game/game.h"
#include "gfx/display.h"
#include "host/common/null_host.h"
#include "pc/pc.h"
#include "shell/mission_loop.h"
#include "view/set_up_view.h"

namespace {

// The Hornet's Nest: six armed opponents steer toward the player and fire. The tank is kept full and the
// damage mended every frame, so the level flight never ends.
void take_off(Game& g) {
    g.career.mission.mission_number = 3;
    mission_setup(g);
}

void fly_one_frame(Game& g) {
    g.world.flight.fuel = 20000;
    player_object(g.world).life = 160;
    read_frame_controls(g);
    simulate_frame(g);
    finish_frame(g);
}

void BM_MissionFrame(benchmark::State& state) {
    NullHost host;
    Pc pc(host);
    Game g(pc);
    take_off(g);
    for (auto _ : state) fly_one_frame(g);
    benchmark::DoNotOptimize(g.world.flight.pos_z);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MissionFrame);

// A new view every 100 frames: the four cockpit views, then the three outside ones.
void change_view(Game& g, int view) {
    PlatformState& p = g.platform;
    p.outside_view = view >= 4 ? 0xFF : 0;
    p.chase_zoom = static_cast<uint8_t>(view >= 4 ? view - 4 : 0);
    p.look_direction = static_cast<uint8_t>(view >= 4 ? 0 : view);
    p.look_angle = look::kAngle[p.look_direction];
    set_up_view(g);
}

void BM_MissionFramesAllocate(benchmark::State& state) {
    NullHost host;
    Pc pc(host);
    Game g(pc);
    init_display(g, static_cast<uint8_t>(state.range(0)));
    g.shell.in_mission = 1;
    take_off(g);
    uint64_t counted = 0;
    for (auto _ : state) {
        const uint64_t before = heap_allocations.load();
        for (int frame = 0; frame < 10000; ++frame) {
            if (frame % 100 == 0) change_view(g, frame / 100 % 7);
            g.world.flight.fuel = 20000;
            player_object(g.world).life = 160;
            read_frame_controls(g);
            simulate_frame(g);
            draw_frame(g);
            finish_frame(g);
        }
        counted += heap_allocations.load() - before;
    }
    state.counters["allocations_per_10000_frames"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
    if (counted != 0) state.SkipWithError("the frame loop allocated on the heap");
}
BENCHMARK(BM_MissionFramesAllocate)
    ->ArgName("adapter")
    ->Arg(1)
    ->Arg(2)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
