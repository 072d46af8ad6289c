/*
 * Writes the graphics state to a StateDump as named values, reading the state without changing it.
 * The display settings and the drawing registers each form an object of their own, and the
 * remaining members follow outside both. The EGA back page is kept in the machine's video memory,
 * not in GfxState, so only the CGA buffer appears here.
 */
#include "gfx/gfx_state.h"

#include "gfx/picture_file.h"
#include "shell/state_dump.h"

void dump_state(const GfxState& state, StateDump& dump) {
    const DisplayConfig& d = state.display;
    // The keys are literals: renaming a member leaves its key as it was, and a new member is
    // missing from the dump until a line is added.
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

    // Both objects are closed by now, so these values land beside them, not inside "draw".
    dump.field("brown_as_red", state.brown_as_red);
    // The length comes from the buffer itself, so the dump follows a change of its size.
    dump.numbers("cga_back_buffer", state.cga_back_buffer.data(), state.cga_back_buffer.size());
    dump.text("picture_name", picture_file_name(state.picture_name));
    dump.field("file_handle", state.file_handle);
}
