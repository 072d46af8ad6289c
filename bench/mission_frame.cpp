// One mission frame without its picture: clock, keys, flight model, object motion, opponents, guns and
// bullets, the loop's bookkeeping and the mission-over checks. A second run counts heap allocations over
// 10,000 frames (there must be none).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "allocation_counter.h"
#include "career/mission_setup.h"
#include "game/game.h"
#include "host/common/null_host.h"
#include "pc/pc.h"
#include "shell/mission_loop.h"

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

void BM_MissionFramesAllocate(benchmark::State& state) {
    NullHost host;
    Pc pc(host);
    Game g(pc);
    take_off(g);
    uint64_t counted = 0;
    for (auto _ : state) {
        const uint64_t before = heap_allocations.load();
        for (int frame = 0; frame < 10000; ++frame) fly_one_frame(g);
        counted += heap_allocations.load() - before;
    }
    state.counters["allocations_per_10000_frames"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
    if (counted != 0) state.SkipWithError("the frame loop allocated on the heap");
}
BENCHMARK(BM_MissionFramesAllocate)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
