/*
 * Adds the six shell variables to the JSON object the caller has open, without a nested object of
 * their own.
 */
#include "shell/shell_state.h"

#include "shell/state_dump.h"

void dump_state(const ShellState& state, StateDump& dump) {
    dump.field("joystick_present", state.joystick_present);
    dump.field("in_mission", state.in_mission);
    dump.field("marker_y", state.marker_y);
    dump.field("mission_result", state.mission_result);
    dump.field("player_nation", state.player_nation);
    dump.field("frame_count", state.frame_count);
}
