/*
 * Lets each object from slot 1 on aim, shoot and steer, one at a time. load_turn copies the
 * shooter into CombatTurn and the obj_ angles, search_and_fire picks the nearest target and fires
 * from those copies, and steer_toward_target turns the result into a new roll and pitch. This
 * working state is shared, so one object's turn must be finished and its rounds written back
 * before the next is loaded.
 */
#include "sim/opponents.h"

#include "game/game.h"
#include "math/atan.h"
#include "math/distance.h"
#include "math/wrap.h"
#include "sim/guns.h"

namespace {
constexpr uint16_t kFiringRange = 512;
constexpr uint8_t kBearingCone = 12;
constexpr uint8_t kElevationCone = 16;
constexpr int8_t kRollStep = 4;
constexpr int8_t kPitchStep = 2;
constexpr int8_t kAttitudeLimit = 32;

int8_t limited(int8_t v) {
    if (v < -kAttitudeLimit) return -kAttitudeLimit;
    if (v > kAttitudeLimit) return kAttitudeLimit;
    return v;
}

// The step toward a wanted angle, comparing the two as signed bytes rather than by their difference.
int8_t step_toward(Angle8 wanted, Angle8 current, int8_t step) {
    if (as_signed(wanted) == as_signed(current)) return 0;
    return as_signed(wanted) > as_signed(current) ? step : static_cast<int8_t>(-step);
}

// A damaged aircraft sinks whatever it aims at; while it is not burning its pitch stays within 32.
int8_t settled_pitch(uint8_t life, int8_t pitch, int8_t step) {
    if (life <= 64) step = 1;
    pitch = add_s8(pitch, step);
    // A burning object has pitch 128, which is -128 as a signed byte; the limit would turn it into
    // -32.
    return life > 32 ? limited(pitch) : pitch;
}

void load_turn(Game& g, const WorldObject& r) {
    CombatTurn& t = g.world.turn;
    MathState& m = g.math;
    t.cur_x = r.x;
    t.cur_alt = r.alt;
    t.cur_z = r.z;
    m.obj_heading = wrap_u8(-r.heading);  // into the player's sense
    m.obj_roll = as_signed(r.roll);
    m.obj_pitch = as_signed(r.pitch);
    t.shooter_skill = static_cast<uint8_t>(r.side_skill >> 1);
    t.hit_size = static_cast<uint8_t>(64 + 8 * t.shooter_skill);
    t.shooter_side = side_of(r);
    // Rounds go in the low byte, side and skill in the high one: 20 and 3 make 0314h.
    // fire_enemy_gun counts down the whole word but refuses at a low byte of 0, so no borrow
    // reaches the side and skill.
    t.shooter_gun = static_cast<uint16_t>(r.rounds | r.side_skill << 8);
}

struct Offset {
    int16_t dx, dalt, dz;
};

Offset offset_to(const CombatTurn& t, const WorldObject& target) {
    return {sub_s16(target.x, t.cur_x), sub_s16(target.alt, t.cur_alt), sub_s16(target.z, t.cur_z)};
}

// Every live object of the other side: the nearest becomes the target (ties to the later one), and each
// one close enough and inside the cone draws a shot.
void search_and_fire(Game& g) {
    CombatTurn& t = g.world.turn;
    t.nearest_distance = 0xFFFF;
    walk_table(g.world.object_table, 0, [&](WorldObject& target, size_t slot) {
        if (side_of(target) == t.shooter_side) return;
        const Offset o = offset_to(t, target);
        const Distances d = distance(g, o.dx, o.dalt, o.dz);
        if (d.full <= t.nearest_distance) {
            t.nearest_distance = d.full;
            t.nearest_target = static_cast<uint8_t>(slot);
        }
        // The nearest target is noted before this test, so an object also steers toward one that
        // is still out of range.
        if (d.full > kFiringRange) return;
        const Angle8 bearing = atan8(o.dx, neg_s16(o.dz));
        if (magnitude8(angle_difference(bearing, g.math.obj_heading)) > kBearingCone) return;
        const Angle8 elevation = atan8(as_signed(d.flat), neg_s16(o.dalt));
        if (magnitude8(angle_difference(elevation, as_unsigned(g.math.obj_pitch))) > kElevationCone) return;
        fire_enemy_gun(g);
    });
}

void steer_toward_target(Game& g, WorldObject& r) {
    const CombatTurn& t = g.world.turn;
    MathState& m = g.math;
    const Offset o = offset_to(t, g.world.object_table[t.nearest_target]);
    const Distances d = distance(g, o.dx, o.dalt, o.dz);
    const Angle8 bearing = atan8(o.dx, neg_s16(o.dz));
    // With heading 20 and bearing 40 the roll goes up by 4; turn_rate answers a positive roll by
    // lowering r.heading, which raises its negated copy toward 40.
    m.obj_roll = limited(add_s8(m.obj_roll, step_toward(bearing, m.obj_heading, kRollStep)));
    const Angle8 elevation = atan8(as_signed(d.flat), neg_s16(o.dalt));
    const int8_t pitch_step = step_toward(elevation, as_unsigned(m.obj_pitch), kPitchStep);
    m.obj_pitch = settled_pitch(r.life, m.obj_pitch, pitch_step);
    r.roll = as_unsigned(m.obj_roll);
    r.pitch = as_unsigned(m.obj_pitch);
}

void steer_opponent(Game& g, WorldObject& r) {
    // Balloons and aircraft out of rounds neither search nor steer; the step of 0 leaves damage as
    // what makes them sink.
    if ((r.kind & kind::kBalloon) != 0 || r.rounds == 0) {
        r.pitch = as_unsigned(settled_pitch(r.life, as_signed(r.pitch), 0));
        return;
    }
    load_turn(g, r);
    search_and_fire(g);
    const CombatTurn& t = g.world.turn;
    // Written back before the early return below, so that shots fired on a frame without steering
    // still cost rounds.
    r.rounds = static_cast<uint8_t>(t.shooter_gun);
    r.side_skill = static_cast<uint8_t>(t.shooter_gun >> 8);
    // Skill 0 steers on even frames only, although it searches and fires on odd ones too.
    if (t.shooter_skill == 0 && (g.shell.frame_count & 1) != 0) return;
    steer_toward_target(g, r);
}
}  // namespace

void steer_opponents(Game& g) {
    walk_table(g.world.object_table, 1, [&](WorldObject& r, size_t) { steer_opponent(g, r); });
}
