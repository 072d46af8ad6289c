/*
 * Writes the 15 fields of a CombatTurn to a StateDump, at the dump's current level and in the same
 * order as the template in src/shell/world_dump.cpp. Where both are declared, a call with a
 * StateDump picks this plain function over the template.
 */
#include "sim/combat_turn.h"

#include "shell/state_dump.h"

void dump_state(const CombatTurn& state, StateDump& dump) {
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
