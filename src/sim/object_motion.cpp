#include "sim/object_motion.h"

#include "game/game.h"
#include "math/motion_step.h"
#include "math/trig_cache.h"
#include "math/wrap.h"
#include "sim/flight_model.h"

namespace {
constexpr uint8_t kBurningLife = 31;

void move_object(Game& g, WorldObject& r) {
    // Below the ground from last frame's step: destroyed like one shot down.
    if (r.alt <= 0 && r.life >= 32) {
        r.life = kBurningLife;
        r.kind = kind::kEffect;
    }
    if (r.speed == 0) return;

    const uint8_t heading = add_u8(r.heading, turn_rate(as_signed(r.roll)));
    MathState& m = g.math;
    m.obj_heading = heading;
    m.obj_roll = as_signed(r.roll);
    m.obj_pitch = as_signed(r.pitch);
    trig_of_object(g);
    const TrigCache& t = m.object_trig;
    const MotionStep step = motion_step(static_cast<int16_t>(r.speed >> 2), t, r.pitch);
    // Objects move along (cos h, +sin h), the mirror of the player's sense.
    r.x = add_s16(r.x, scale(step.horizontal, t.cos_heading));
    r.z = add_s16(r.z, scale(step.horizontal, t.sin_heading));
    r.alt = add_s16(r.alt, step.climb);
    r.heading = heading;
}
}  // namespace

void move_objects(Game& g) {
    walk_table(g.world.object_table, 1, [&](WorldObject& r, size_t) { move_object(g, r); });
}
