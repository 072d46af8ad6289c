/*
 * Advances the player's aircraft by one frame, each step working on what the one before it left.
 * Power loss settles the throttle that the target speed is made from, the new airspeed decides the
 * stall, and the final pitch and heading go into view_trig before move reads it. Calling
 * trig_of_player any earlier would move the aircraft along outdated angles.
 */
#include "sim/flight_model.h"

#include "game/game.h"
#include "math/motion_step.h"
#include "math/scale.h"
#include "math/trig.h"
#include "math/trig_cache.h"
#include "math/wrap.h"

// The turn is strongest at a quarter bank and fades again toward inverted flight: roll 32 gives
// -4, 64 gives -8, 96 gives -4. Flooring makes small banks uneven: 3 gives 0, but -3 gives 1.
int8_t turn_rate(int8_t roll) {
    // Floor division by 8 is an arithmetic shift.
    if (roll >= 64) return static_cast<int8_t>((roll - 128) >> 3);
    if (roll >= -64) return static_cast<int8_t>(-(roll >> 3));
    return static_cast<int8_t>((roll + 128) >> 3);
}

namespace {
constexpr int16_t kMinAirspeed = 8;
constexpr int16_t kCeiling = 9900;
constexpr uint16_t kEmptyTankLimit = 50;
constexpr uint16_t kThrottleDecay = 8;

void lose_power(Game& g) {
    PlayerFlight& f = g.world.flight;
    const uint8_t life = player_object(g.world).life;
    if (life <= 64) {
        // At life 40 the limit is 320, the roll drifts by 12 and the nose sinks by 3.
        f.throttle_limit = static_cast<uint16_t>(life * 8);
        int drift = (64 - life) / 2;
        if (drift > 16) drift = 16;
        f.roll = add_s8(f.roll, -drift);  // the aircraft rolls to the right by itself
        f.pitch = add_s8(f.pitch, drift / 4);
        if (f.pitch >= 32) f.pitch = add_s8(f.pitch, -8);
    }
    if (f.fuel <= 0) f.throttle_limit = kEmptyTankLimit;
    if (f.throttle > f.throttle_limit) {
        // Sinking toward the limit never wraps round to full throttle.
        f.throttle = f.throttle >= kThrottleDecay ? static_cast<uint16_t>(f.throttle - kThrottleDecay) : 0;
    }
}

void change_airspeed(PlayerFlight& f) {
    int16_t t = static_cast<int16_t>(f.throttle / 16);
    if (t >= static_cast<int16_t>(f.throttle_speed_cap)) t = static_cast<int16_t>(f.throttle_speed_cap);
    // Positive pitch is nose down, so it raises the target: throttle 1600 and pitch 16 ask for 116
    // if the caps allow, approached from below by 3 + 2 a frame.
    int16_t target = static_cast<int16_t>(t + f.pitch);
    if (target < kMinAirspeed) target = kMinAirspeed;
    if (target > static_cast<int16_t>(f.max_airspeed)) target = static_cast<int16_t>(f.max_airspeed);
    f.target_speed = target;
    f.dive_accel = static_cast<int16_t>(f.pitch >> 3);

    // The airspeed is a small number: a step below zero counts as below the minimum.
    int16_t speed = as_signed(f.airspeed);
    if (speed < target) {
        speed = add_s16(speed, 3 + f.dive_accel);
        if (speed >= target) speed = target;
    } else if (speed > target) {
        speed = add_s16(speed, -3 + f.dive_accel);
        if (speed <= target) speed = target;
    }
    if (speed < kMinAirspeed) speed = kMinAirspeed;
    f.airspeed = as_unsigned(speed);
}

void drop_nose(PlayerFlight& f) {
    const uint8_t bank = magnitude8(f.roll);
    // Bank 48 and pitch 16 raise the stall speed to 64 + 3 + 2 = 69, and an airspeed of 69 or less
    // drops the nose.
    int stall_speed = 64 + bank / 16;
    if (f.pitch > 0) stall_speed += f.pitch / 8;
    if (stall_speed >= f.airspeed) f.pitch = add_s8(f.pitch, 8);

    // How far the bank is from a quarter turn: a bank of 70 gives 6 and adds 1 to the pitch, 66
    // gives 2 and adds 2.
    const int8_t edge = as_signed(wrap_u8(bank - 64));
    if (edge >= -8 && edge <= 8) {
        f.pitch = add_s8(f.pitch, 1);
        if (edge >= -4 && edge <= 4) f.pitch = add_s8(f.pitch, 1);
    }
    if (f.pitch >= 64) f.pitch = 64;
}

void move(Game& g) {
    PlayerFlight& f = g.world.flight;
    const TrigCache& t = g.math.view_trig;
    const MotionStep step = motion_step(static_cast<int16_t>(f.airspeed >> 2), t, as_unsigned(f.pitch));
    f.pos_x = add_s16(f.pos_x, scale(step.horizontal, t.cos_heading));
    f.pos_z = add_s16(f.pos_z, scale(neg_s16(step.horizontal), t.sin_heading));
    f.altitude = add_s16(f.altitude, step.climb);
}
}  // namespace

bool fly_player(Game& g) {
    PlayerFlight& f = g.world.flight;
    // A throttle below 256 burns nothing; 1600 burns 6 a frame.
    f.fuel = sub_s16(f.fuel, f.throttle >> 8);
    lose_power(g);
    change_airspeed(f);
    drop_nose(f);
    f.heading = add_u8(f.heading, turn_rate(f.roll));
    trig_of_player(g);
    move(g);

    if (f.altitude <= 0) {
        f.altitude = 0;
        return true;
    }
    if (f.altitude >= kCeiling) f.altitude = kCeiling;
    // The opponents' search and the hit test read the player's position from this record, so it
    // has to follow the flight position, after the ceiling is applied.
    WorldObject& me = player_object(g.world);
    me.x = f.pos_x;
    me.alt = f.altitude;
    me.z = f.pos_z;
    return false;
}
