/*
 * Writes a ViewState field by field into a StateDump. The plain numbers go straight to the dump's
 * current level, while draw entries and needle tips pass through helpers that open an object, fill
 * it and close it. Each begin call here is matched by its end call, so a new early exit must not
 * skip one.
 */
#include "shell/game_dump.h"
#include "shell/state_dump.h"

namespace {
void dump_tip(const char* name, const NeedleTip& tip, StateDump& dump) {
    dump.begin_object(name);
    dump.field("x", tip.x);
    dump.field("y", tip.y);
    dump.end_object();
}

void dump_entry(const DrawEntry& e, StateDump& dump) {
    // No name is passed because an entry is an element of the draw_list array.
    dump.begin_object();
    dump.field("depth", depth_of(e));
    dump.field("size_class", size_class_of(e));
    dump.field("turned", e.turned);
    dump.field("mirrored", e.mirrored);
    dump.field("picture_bank", e.picture_bank);
    dump.field("picture", e.picture);
    dump.field("screen_x", e.screen_x);
    dump.field("screen_y", e.screen_y);
    dump.field("rotation", e.rotation);
    dump.end_object();
}
}  // namespace

void dump_state(const ViewState& state, StateDump& dump) {
    dump.field("camera_x", state.camera_x);
    dump.field("camera_alt", state.camera_alt);
    dump.field("camera_z", state.camera_z);
    dump.field("chase_x", state.chase_x);
    dump.field("chase_alt", state.chase_alt);
    dump.field("chase_z", state.chase_z);
    dump.field("view_left", state.view_left);
    dump.field("view_right", state.view_right);
    dump.field("view_top", state.view_top);
    dump.field("view_bottom", state.view_bottom);
    dump.field("view_roll", state.view_roll);
    dump.field("view_pitch", state.view_pitch);
    dump.field("horizon_cos", state.horizon_cos);
    dump.field("horizon_sin", state.horizon_sin);
    // The entries up to the terminator, which stands behind the last one.
    dump.begin_array("draw_list");
    for (const DrawEntry& e : state.draw_list) {
        // Tested before the entry is written, so the terminator adds no element and a terminator
        // in the first slot gives an empty array.
        if (e.depth_word == kDrawListEnd) break;
        dump_entry(e, dump);
    }
    dump.end_array();
    // Taken as stored, not counted from the loop above.
    dump.field("draw_count", state.draw_count);
    dump.field("propeller_frame", state.propeller_frame);
    dump_tip("fuel_needle_tip", state.fuel_needle_tip, dump);
    dump_tip("throttle_needle_tip", state.throttle_needle_tip, dump);
    dump_tip("compass_needle_tip", state.compass_needle_tip, dump);
    dump_tip("altimeter_short_tip", state.altimeter_short_tip, dump);
    dump_tip("altimeter_long_tip", state.altimeter_long_tip, dump);
    dump_tip("airspeed_needle_tip", state.airspeed_needle_tip, dump);
}
