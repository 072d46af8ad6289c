#include "career/career_state.h"

#include "shell/state_dump.h"

void dump_state(const CareerState& state, StateDump& dump) {
    dump_state(state.mission, dump);
}
