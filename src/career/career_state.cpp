#include "career/career_state.h"

#include "shell/state_dump.h"

void dump_state(const CareerState& state, StateDump& dump) {
    (void)state;
    (void)dump;
}
