#include "platform/platform_state.h"

#include "shell/state_dump.h"

void dump_state(const PlatformState& state, StateDump& dump) {
    (void)state;
    (void)dump;
}
