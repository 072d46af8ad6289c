/*
 * Leaves the dump as it was, using neither argument.
 */
#include "sim/world_state.h"

#include "shell/state_dump.h"

void dump_state(const WorldState& state, StateDump& dump) {
    (void)state;
    (void)dump;
}
