/*
 * Writes the enlist and booking state into a dump, one named entry per member.
 */
#include "career/screens_state.h"

#include "shell/state_dump.h"

void dump_state(const EnlistState& state, StateDump& dump) {
    // All 27 bytes go out: limit, count and text.
    dump.numbers("name_input", state.name_input.data(), state.name_input.size());
    dump.field("marker_x", state.marker_x);
}

void dump_state(const BookingState& state, StateDump& dump) {
    dump.field("mission_score", state.mission_score);
    dump.field("total_score", state.total_score);
    dump.field("shown_medals", state.shown_medals);
}
