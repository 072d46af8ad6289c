/*
 * Hands the fields of WorldState and CombatTurn, in one fixed order, to whichever output is
 * passed: a written dump, a hash or a list of names and values. The tables come record by record,
 * then flight, combat and turn follow as single fields. StateHash weights a value by its place, so
 * moving, adding or dropping a field can change the hash even when the state is the same.
 */
#include "math/wrap.h"
#include "shell/game_dump.h"
#include "shell/state_dump.h"
#include "shell/state_hash.h"

namespace {
// Inlined into the table's loop, in one run: the hash of every frame walks a hundred records.
template <class Out>
[[gnu::always_inline]] inline void dump_record(const WorldObject& r, Out& dump) {
    dump.begin_object();
    // Names and values pair up by position, so both lists must change together. Roll and pitch go
    // in as signed bytes: a stored 254 is dumped and hashed as -2.
    dump_fields(dump,
                {"life", "kind", "x", "alt", "z", "bank", "heading", "speed", "roll", "pitch", "rounds",
                 "side_skill"},
                r.life, r.kind, r.x, r.alt, r.z, r.bank, r.heading, r.speed, as_signed(r.roll),
                as_signed(r.pitch), r.rounds, r.side_skill);
    dump.end_object();
}

// Every slot up to the end word, empty ones included, so that slot numbers stay visible.
template <class Table, class Out>
void dump_table(const char* name, const Table& table, Out& dump) {
    dump.begin_array(name);
    for (const WorldObject& r : table) {
        // Slots behind the end word are left out, and each record in front of it adds 12 fields.
        // One record more in a table therefore moves every later field 12 places on, where the
        // hash uses other weights.
        if (is_table_end(r)) break;
        dump_record(r, dump);
    }
    dump.end_array();
}

// These fields open no object, so they stand beside the tables under their bare names, which must
// differ from those of the combat and turn fields.
template <class Out>
void dump_flight(const PlayerFlight& f, Out& dump) {
    dump.field("heading", f.heading);
    dump.field("roll", f.roll);
    dump.field("pitch", f.pitch);
    dump.field("airspeed", f.airspeed);
    dump.field("throttle", f.throttle);
    dump.field("throttle_limit", f.throttle_limit);
    dump.field("target_speed", f.target_speed);
    dump.field("dive_accel", f.dive_accel);
    dump.field("max_airspeed", f.max_airspeed);
    dump.field("throttle_speed_cap", f.throttle_speed_cap);
    dump.field("pos_x", f.pos_x);
    dump.field("altitude", f.altitude);
    dump.field("pos_z", f.pos_z);
    dump.field("fuel", f.fuel);
    dump.field("ammo", f.ammo);
}

template <class Out>
void dump_combat(const CombatState& c, Out& dump) {
    dump.field("player_hit", c.player_hit);
    dump.field("hit_scored", c.hit_scored);
    dump.field("kill_scored", c.kill_scored);
    dump.field("collision_timer", c.collision_timer);
    dump.field("mission_kills", c.mission_kills);
    dump.field("pilot_kills", c.pilot_kills);
    dump.field("balloons_destroyed", c.balloons_destroyed);
    dump.field("friendly_lost", c.friendly_lost);
    dump.field("friendly_hits", c.friendly_hits);
    dump.field("flak_armed", c.flak_armed);
    dump.field("in_cloud", c.in_cloud);
}
}  // namespace

template <class Out>
void dump_state(const WorldState& state, Out& dump) {
    dump_table("object_table", state.object_table, dump);
    dump_table("cloud_table", state.cloud_table, dump);
    dump_table("bullet_table", state.bullet_table, dump);
    dump.field("bullet_count", state.bullet_count);
    dump_table("enemy_bullet_table", state.enemy_bullet_table, dump);
    dump.field("enemy_bullet_count", state.enemy_bullet_count);
    dump_table("flak_burst", state.flak_burst, dump);
    dump_table("smoke_table", state.smoke_table, dump);
    dump.field("smoke_count", state.smoke_count);
    dump_flight(state.flight, dump);
    dump_combat(state.combat, dump);
    dump_state(state.turn, dump);
}

template <class Out>
void dump_state(const CombatTurn& state, Out& dump) {
    dump.field("cur_x", state.cur_x);
    dump.field("cur_alt", state.cur_alt);
    dump.field("cur_z", state.cur_z);
    dump.field("shooter_side", state.shooter_side);
    dump.field("shooter_skill", state.shooter_skill);
    dump.field("shooter_gun", state.shooter_gun);
    dump.field("hit_size", state.hit_size);
    dump.field("nearest_distance", state.nearest_distance);
    dump.field("nearest_target", state.nearest_target);
    dump.field("probe_x", state.probe_x);
    dump.field("probe_alt", state.probe_alt);
    dump.field("probe_z", state.probe_z);
    dump.field("hit_found", state.hit_found);
    dump.field("struck_enemy", state.struck_enemy);
    dump.field("struck_low", state.struck_low);
}

// The template bodies stand in this .cpp, so callers elsewhere link against these instantiations;
// a further output type needs its own two lines here.
template void dump_state(const WorldState&, StateDump&);
template void dump_state(const WorldState&, StateHash&);
template void dump_state(const WorldState&, TraceFields&);
template void dump_state(const CombatTurn&, StateDump&);
template void dump_state(const CombatTurn&, StateHash&);
template void dump_state(const CombatTurn&, TraceFields&);
