/*
 * Runs down the life byte of damaged objects once a frame, using it as the timer as well. From 64
 * down to 33 an object smokes, and a balloon also loses life; from 32 on, burn takes one life a
 * frame and rewrites the motion fields and picture. The player's record gets smoke only.
 */
#include "sim/burning.h"

#include "game/game.h"
#include "math/wrap.h"
#include "sim/smoke.h"

namespace {
constexpr uint8_t kDamaged = 64;  // at this life or less an object smokes
constexpr uint8_t kBurning = 32;  // at this life or less it burns
constexpr uint8_t kBalloonBurnDown = 3;
constexpr uint8_t kBurningSpeed = 16;
constexpr uint8_t kFallingPitch = 128;

// The burning stages by frames left: flames rising, full fire, then the wreck dying away.
uint16_t burning_bank(uint8_t life) {
    // Burning down from 32 shows bank 16 for 4 frames, 15 for 4, 14 for 14, 18 for 6 and 17 for 4.
    if (life >= 29) return 16;
    if (life >= 25) return 15;
    if (life >= 11) return 14;
    if (life >= 5) return 18;
    return 17;
}

void count_destroyed(Game& g, const WorldObject& r) {
    CombatState& c = g.world.combat;
    if ((r.kind & kind::kBalloon) != 0) c.balloons_destroyed = add_u8(c.balloons_destroyed, 1);
    if (side_of(r) != g.shell.player_nation) {
        c.mission_kills = add_u8(c.mission_kills, 1);
        c.pilot_kills = add_u8(c.pilot_kills, 1);
    } else {
        c.friendly_lost = add_u8(c.friendly_lost, 1);
    }
}

void burn(Game& g, WorldObject& r) {
    r.kind = static_cast<uint8_t>((r.kind & 3) | kind::kEffect);
    r.heading = 0;
    r.speed = kBurningSpeed;
    r.roll = 0;
    r.pitch = kFallingPitch;
    r.bank = burning_bank(r.life);
    // Tested before the decrement, so an object counts once, on the frame that takes its life from
    // 1 to 0.
    if (r.life == 1) count_destroyed(g, r);
    --r.life;
}
}  // namespace

void burning_step(Game& g) {
    WorldState& w = g.world;
    if (player_object(w).life <= kDamaged) {
        make_smoke_puff(g, w.flight.pos_x, w.flight.altitude, w.flight.pos_z);
    }
    walk_table(w.object_table, 1, [&](WorldObject& r, size_t) {
        if (r.life > kDamaged) return;
        if (r.life <= kBurning) {
            burn(g, r);
            return;
        }
        // Life is at least 33 here, so taking 3 cannot wrap: 33 becomes 30 and burns from the next
        // frame.
        if ((r.kind & kind::kBalloon) != 0) r.life = static_cast<uint8_t>(r.life - kBalloonBurnDown);
        make_smoke_puff(g, r.x, r.alt, r.z);
    });
}
