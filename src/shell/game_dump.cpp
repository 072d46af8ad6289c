/*
 * Turns the game's state into named fields for a writer. The parts that belong to the frame trace
 * are templates on that writer, so the same calls in the same order can feed JSON text, a hash or
 * TraceFields; the picture state takes JSON only. dump_game and dump_frame_trace open the outer
 * object and each dump_state adds to it, so a part called by itself needs an object already open.
 */
#include "shell/game_dump.h"

#include "gfx/picture_file.h"
#include "shell/state_dump.h"
#include "shell/state_hash.h"

// The graphics, view and career parts appear here and not in the trace. The names of all parts
// share one object, so a new top-level field must not reuse a name from another subsystem.
void dump_game(const Game& game, StateDump& dump) {
    dump.begin_object();
    dump_state(game.shell, dump);
    dump_state(game.platform, dump);
    dump_state(game.gfx, dump);
    dump_state(game.math, dump);
    dump_state(game.world, dump);
    dump_state(game.view, dump);
    dump_state(game.career, dump);
    dump.end_object();
}

// The order of these calls and of the fields inside them matters: StateHash weights a value by its
// place, so inserting or moving a field shifts the places after it, and hashes recorded earlier
// can no longer be compared.
template <class Out>
void dump_frame_trace(const Game& game, Out& dump) {
    dump.begin_object();
    dump_state(game.shell, dump);
    dump_state(game.platform, dump);
    dump_state(game.math, dump);
    dump_state(game.world, dump);
    dump.end_object();
}

// Each call starts a new StateHash, so the value depends on the fields of this frame alone and not
// on frames hashed before.
uint64_t frame_trace_hash(const Game& game) {
    StateHash hash;
    dump_frame_trace(game, hash);
    return hash.value();
}

template <class Out>
void dump_state(const ShellState& state, Out& dump) {
    dump.field("joystick_present", state.joystick_present);
    dump.field("in_mission", state.in_mission);
    dump.field("marker_y", state.marker_y);
    dump.field("mission_result", state.mission_result);
    dump.field("player_nation", state.player_nation);
    dump.field("frame_count", state.frame_count);
}

template <class Out>
void dump_state(const PlatformState& state, Out& dump) {
    const ClockSnapshot& clock = state.clock_snapshot;
    // Only the clock readings get an object of their own; the fields after end_object are back at
    // the level of the caller's object.
    dump.begin_object("clock_snapshot");
    dump.field("delay_seconds", clock.delay_seconds);
    dump.field("clock_hour", clock.clock_hour);
    dump.field("clock_minute", clock.clock_minute);
    dump.field("clock_second", clock.clock_second);
    dump.field("clock_hundredths", clock.clock_hundredths);
    dump.end_object();

    dump.field("nav_scan", state.nav_scan);
    dump.field("fkey_scan", state.fkey_scan);
    dump.field("quit_requested", state.quit_requested);
    dump.field("joystick_centre_x", state.joystick_centre_x);
    dump.field("joystick_centre_y", state.joystick_centre_y);
    dump.field("joystick_threshold", state.joystick_threshold);
    dump.field("look_direction", state.look_direction);
    dump.field("look_angle", state.look_angle);
    dump.field("outside_view", state.outside_view);
    dump.field("chase_zoom", state.chase_zoom);
    // These five are read through load() because field() accepts plain integers only. Each load
    // stands alone, so the five values are not one joint snapshot if something changes them in
    // between.
    dump.field("fire_pressed", state.fire_pressed.load());
    dump.field("sound_enabled", state.sound_enabled.load());
    dump.field("engine_sound_on", state.engine_sound_on.load());
    dump.field("sound_restart", state.sound_restart.load());
    dump.field("tone_end_tick", state.tone_end_tick.load());
}

namespace {
// Both trig caches use the same six field names, so the object name passed in is what tells them
// apart in the output.
template <class Out>
void dump_trig(const char* name, const TrigCache& t, Out& dump) {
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

template <class Out>
void dump_state(const MathState& state, Out& dump) {
    dump.field("random_index", state.random_index);
    dump_trig("view_trig", state.view_trig, dump);
    dump_trig("object_trig", state.object_trig, dump);
    dump.field("obj_heading", state.obj_heading);
    dump.field("obj_roll", state.obj_roll);
    dump.field("obj_pitch", state.obj_pitch);
    dump.field("dist_flat", state.dist_flat);
    dump.field("dist_3d", state.dist_3d);
}

// Takes StateDump directly since the frame trace leaves this part out and no other writer needs
// it.
void dump_state(const GfxState& state, StateDump& dump) {
    const DisplayConfig& d = state.display;
    dump.begin_object("display");
    dump.field("display_mode", d.display_mode);
    dump.field("mono_monitor", d.mono_monitor);
    dump.field("screen_segment", d.screen_segment);
    dump.field("sky_colour", d.sky_colour);
    dump.field("ground_colour", d.ground_colour);
    dump.field("text_colour", d.text_colour);
    dump.field("needle_colour", d.needle_colour);
    dump.field("panel_colour", d.panel_colour);
    dump.field("backdrop_colour", d.backdrop_colour);
    dump.field("highlight_colour", d.highlight_colour);
    dump.end_object();

    const DrawState& r = state.draw;
    dump.begin_object("draw");
    dump.field("pen_colour", r.pen_colour);
    dump.field("cursor_x", r.cursor_x);
    dump.field("cursor_y", r.cursor_y);
    dump.field("draw_x1", r.draw_x1);
    dump.field("draw_y1", r.draw_y1);
    dump.field("draw_x2", r.draw_x2);
    dump.field("draw_y2", r.draw_y2);
    dump.field("clip_left", r.clip_left);
    dump.field("clip_right", r.clip_right);
    dump.field("clip_top", r.clip_top);
    dump.field("clip_bottom", r.clip_bottom);
    dump.field("box_x1", r.box_x1);
    dump.field("box_y1", r.box_y1);
    dump.field("box_x2", r.box_x2);
    dump.field("box_y2", r.box_y2);
    dump.field("image_bank", r.image_bank);
    dump.field("span_visible", r.span_visible);
    dump.end_object();

    dump.field("brown_as_red", state.brown_as_red);
    // Written element by element as decimal numbers, so the array is as long as the buffer.
    dump.numbers("cga_back_buffer", state.cga_back_buffer.data(), state.cga_back_buffer.size());
    // Goes out as the name picture_file_name looks up, not as the stored value.
    dump.text("picture_name", picture_file_name(state.picture_name));
    dump.field("file_handle", state.file_handle);
}

// The template bodies are in this source file, so other files can link only to the versions
// instantiated here. Another writer for the trace needs a line of its own, and so does a
// dump_state part that is to be called directly with it.
template void dump_frame_trace(const Game&, StateDump&);
template void dump_frame_trace(const Game&, StateHash&);
template void dump_frame_trace(const Game&, TraceFields&);
template void dump_state(const ShellState&, StateDump&);
template void dump_state(const PlatformState&, StateDump&);
template void dump_state(const MathState&, StateDump&);
