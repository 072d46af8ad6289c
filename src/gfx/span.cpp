/*
 * Clips the span held in the drawing registers, then fills what remains on row cursor_y through
 * the current adapter's row routine.
 */
#include "gfx/span.h"

#include <algorithm>

#include "game/game.h"
#include "gfx/display.h"
#include "gfx/row_fill.h"

void clip_span(Game& g) {
    DrawState& d = g.gfx.draw;
    if (d.draw_x1 > d.draw_x2) std::swap(d.draw_x1, d.draw_x2);
    d.span_visible = 1;
    if (d.draw_x1 <= d.clip_left) {
        d.draw_x1 = d.clip_left;
        // This exit leaves draw_x2 unclipped: with clip_left 0, the span -9..-4 ends as draw_x1 0,
        // draw_x2 -4.
        if (d.draw_x2 <= d.clip_left) {
            d.span_visible = 0;
            return;
        }
    }
    if (d.draw_x2 >= d.clip_right) {
        d.draw_x2 = d.clip_right;
        if (d.draw_x1 >= d.clip_right) d.span_visible = 0;
    }
}

void draw_span(Game& g) {
    clip_span(g);
    if (g.gfx.draw.span_visible)
        fill_span_row(g, g.gfx.draw.draw_x1, g.gfx.draw.draw_x2, g.gfx.draw.cursor_y);
}

void fill_span_row(Game& g, int16_t x_first, int16_t x_last, int16_t row) {
    // The row routines index the buffer without checks, so columns and row are limited to the
    // screen here.
    const int first = std::max<int>(x_first, 0);
    const int last = std::min<int>(x_last, 319);
    if (first > last || row < 0 || row > 199) return;
    if (is_cga(g)) {
        fill_cga_row(g, first, last, row, g.gfx.draw.pen_colour);
    } else {
        fill_ega_row(g, first, last, row, g.gfx.draw.pen_colour);
    }
}
