/*
 * Writes the math state into a state dump under fixed field names, with each of the two sets of
 * sines and cosines as an object of its own.
 */
#include "math/math_state.h"

#include "shell/state_dump.h"

namespace {
// The nesting lets both sets use the same six field names without clashing.
void dump_trig(const char* name, const TrigCache& t, StateDump& dump) {
    dump.begin_object(name);
    dump.field("sin_heading", t.sin_heading);
    dump.field("sin_roll", t.sin_roll);
    dump.field("sin_pitch", t.sin_pitch);
    dump.field("cos_heading", t.cos_heading);
    dump.field("cos_roll", t.cos_roll);
    dump.field("cos_pitch", t.cos_pitch);
    dump.end_object();
}
}  // namespace

void dump_state(const MathState& state, StateDump& dump) {
    dump.field("random_index", state.random_index);
    dump_trig("view_trig", state.view_trig, dump);
    dump_trig("object_trig", state.object_trig, dump);
    dump.field("obj_heading", state.obj_heading);
    dump.field("obj_roll", state.obj_roll);
    dump.field("obj_pitch", state.obj_pitch);
    // The results of the last call to distance; distance_of does not change them.
    dump.field("dist_flat", state.dist_flat);
    dump.field("dist_3d", state.dist_3d);
}
