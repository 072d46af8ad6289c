// A Game in level flight high above the ground, with nothing on the roster or the screen.
#pragma once

#include <gtest/gtest.h>

#include "game/game.h"
#include "pc/pc.h"
#include "sim/flight_model.h"
#include "support/fake_host.h"

struct FlightFixture : ::testing::Test {
    FakeHost host;
    Pc pc{host};
    Game g{pc};
    PlayerFlight& f = g.world.flight;

    FlightFixture() {
        player_object(g.world).life = 160;
        mark_table_end(g.world.object_table[1]);
        f.heading = 192;
        f.altitude = 5000;
        f.fuel = 20000;
        f.throttle = 1800;
        f.throttle_limit = 3800;
        f.airspeed = 112;
    }
    void fly(int frames) {
        for (int i = 0; i < frames; ++i) fly_player(g);
    }
};
