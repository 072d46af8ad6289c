/*
 * Writes the career state to a dump as named fields and nested records, reading the state without
 * changing it. The public dump_state sets the order, dump_records wraps an array of pilots, and
 * dump_record writes one of them. The mission, enlist and booking parts go to dump_state overloads
 * picked by their type.
 */
#include "career/career_state.h"

#include "shell/state_dump.h"

namespace {
void dump_record(const PilotRecord& record, StateDump& dump) {
    dump.begin_object();
    dump.text("name", record.name.data(), record.name.size());
    dump.field("nation", record.nation);
    dump.field("kills", record.kills);
    dump.field("score", record.score);
    dump.field("medals", record.medals);
    dump.numbers("reserved", record.reserved.data(), record.reserved.size());
    dump.end_object();
}

// The length is a template parameter, so arrays of different sizes share one loop. Empty slots are
// written too, which keeps an entry's place in the dump equal to its index.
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
