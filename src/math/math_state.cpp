#include "math/math_state.h"

#include "shell/state_dump.h"

void dump_state(const MathState& state, StateDump& dump) {
    (void)state;
    (void)dump;
}
