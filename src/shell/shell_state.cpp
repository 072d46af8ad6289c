#include "shell/shell_state.h"

#include "shell/state_dump.h"

void dump_state(const ShellState& state, StateDump& dump) {
    (void)state;
    (void)dump;
}
