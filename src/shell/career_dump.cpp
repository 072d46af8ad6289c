/*
 * Writes the career part of the state dump: roster, score table, then the mission, enlistment and
 * booking values. The CareerState overload is the way in. It adds its fields to the object the
 * caller has open and calls the three overloads below it without opening an object for them, so
 * their fields land beside its own.
 */
#include "career/mission_over.h"
#include "shell/game_dump.h"
#include "shell/state_dump.h"

namespace {
// Opened without a name because records are written only as elements of an array.
void dump_record(const PilotRecord& record, StateDump& dump) {
    dump.begin_object();
    // The size passed is the field's full width, so a name that fills it without a zero byte still
    // ends there.
    dump.text("name", record.name.data(), record.name.size());
    dump.field("nation", record.nation);
    dump.field("kills", record.kills);
    dump.field("score", record.score);
    dump.field("medals", record.medals);
    dump.numbers("reserved", record.reserved.data(), record.reserved.size());
    dump.end_object();
}

// N comes from the array's type, so each slot is written, whether or not a pilot fills it.
template <size_t N>
void dump_records(const char* name, const std::array<PilotRecord, N>& records, StateDump& dump) {
    dump.begin_array(name);
    for (const PilotRecord& record : records) dump_record(record, dump);
    dump.end_array();
}
}  // namespace

void dump_state(const CareerState& state, StateDump& dump) {
    dump_records("roster", state.roster, dump);
    dump.field("pilot_count", state.pilot_count);
    dump.field("current_pilot", state.current_pilot);
    dump.begin_object("score_table");
    dump_records("ranks", state.score_table.ranks, dump);
    dump_records("reserved", state.score_table.reserved, dump);
    dump.end_object();
    dump_state(state.mission, dump);
    dump_state(state.enlist, dump);
    dump_state(state.booking, dump);
}

void dump_state(const MissionState& state, StateDump& dump) {
    dump.field("difficulty", state.difficulty);
    dump.field("cloud_cover", state.cloud_cover);
    dump.field("clouds_on", state.clouds_on);
    dump.field("cloud_count", state.cloud_count);
    dump.field("mission_number", state.mission_number);
    dump.field("mission_success", state.mission_success);
    dump.field("mission_over_timer", state.mission_over_timer);
    // Dumped as the message's words, not its number; the number must be a valid index into
    // mission_over_reasons.
    dump.text("mission_over_message", mission_over_reasons[state.mission_over_message]);
    dump.field("mission_over", state.mission_over);
}

void dump_state(const EnlistState& state, StateDump& dump) {
    dump.numbers("name_input", state.name_input.data(), state.name_input.size());
    dump.field("marker_x", state.marker_x);
}

void dump_state(const BookingState& state, StateDump& dump) {
    dump.field("mission_score", state.mission_score);
    dump.field("total_score", state.total_score);
    dump.field("shown_medals", state.shown_medals);
}
