/*
 * Adds nothing to the dump: both arguments are deliberately ignored.
 */
#include "view/view_state.h"

#include "shell/state_dump.h"

void dump_state(const ViewState& state, StateDump& dump) {
    (void)state;
    (void)dump;
}
