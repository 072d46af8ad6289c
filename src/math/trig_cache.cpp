/*
 * Each filler overwrites all six values of one cache. The player's and the view's angles share
 * view_trig, so the latest of those two calls decides what to_view_space and project_point work
 * with.
 */
#include "math/trig_cache.h"

#include "game/game.h"
#include "math/trig.h"
#include "math/wrap.h"

void fill_trig(TrigCache& cache, Angle8 heading, Angle8 roll, Angle8 pitch) {
    cache.sin_heading = sin8(heading);
    cache.sin_roll = sin8(roll);
    cache.sin_pitch = sin8(pitch);
    cache.cos_heading = cos8(heading);
    cache.cos_roll = cos8(roll);
    cache.cos_pitch = cos8(pitch);
}

void trig_of_player(Game& g) {
    const PlayerFlight& f = g.world.flight;
    fill_trig(g.math.view_trig, f.heading, as_unsigned(f.roll), as_unsigned(f.pitch));
}

void trig_of_view(Game& g) {
    // The sum is cut to 8 bits: 250 + 10 gives 4.
    fill_trig(g.math.view_trig, wrap_u8(g.world.flight.heading + g.platform.look_angle), g.view.view_roll,
              g.view.view_pitch);
}

void trig_of_object(Game& g) {
    fill_trig(g.math.object_trig, g.math.obj_heading, as_unsigned(g.math.obj_roll),
              as_unsigned(g.math.obj_pitch));
}
