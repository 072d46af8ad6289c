/*
 * Writes the mission's settings and progress to a state dump, with the ending's reason as text.
 */
#include "career/mission_state.h"

#include "career/mission_over.h"
#include "shell/state_dump.h"

void dump_state(const MissionState& state, StateDump& dump) {
    dump.field("difficulty", state.difficulty);
    dump.field("cloud_cover", state.cloud_cover);
    dump.field("clouds_on", state.clouds_on);
    dump.field("cloud_count", state.cloud_count);
    dump.field("mission_number", state.mission_number);
    dump.field("mission_success", state.mission_success);
    dump.field("mission_over_timer", state.mission_over_timer);
    // The message indexes five texts and must stay within 0..4; 4 gives "YOU HAVE LEFT THE BATTLE
    // AREA".
    dump.text("mission_over_message", mission_over_reasons[state.mission_over_message]);
    dump.field("mission_over", state.mission_over);
}
