#include "gfx/gfx_state.h"

#include "shell/state_dump.h"

void dump_state(const GfxState& state, StateDump& dump) {
    (void)state;
    (void)dump;
}
