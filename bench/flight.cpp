// One mission frame of the player's flight model (no drawing), with the controls moving every frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/game.h"
#include "host/common/null_host.h"
#include "pc/pc.h"
#include "sim/flight_model.h"

namespace {

void BM_fly_player(benchmark::State& state) {
    NullHost host;
    Pc pc{host};
    Game g{pc};
    PlayerFlight& f = g.world.flight;
    player_object(g.world).life = 160;
    mark_table_end(g.world.object_table[1]);
    f.altitude = 5000;
    f.fuel = 20000;
    uint32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        f.roll = static_cast<int8_t>(frame * 7);
        f.pitch = static_cast<int8_t>((frame % 96) - 48);
        player_object(g.world).life = static_cast<uint8_t>(frame % 200);
        if (f.altitude < 1000) f.altitude = 5000;  // never the ground: that is the crash screen
        fly_player(g);
        benchmark::DoNotOptimize(f.pos_x);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_fly_player);
}  // namespace
