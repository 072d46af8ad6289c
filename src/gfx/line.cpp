/*
 * Draws straight lines on the back page, choosing the adapter once per line as a template
 * argument. Vertical and horizontal lines go to the column and span fills; sloped ones are walked
 * row by row as runs of pixels.
 */
#include "gfx/line.h"

#include "game/game.h"
#include "gfx/display.h"
#include "gfx/line_runs.h"
#include "gfx/span.h"
#include "gfx/vline.h"

namespace {

template <bool kCga>
void walk_solid_line(Game& g, int x1, int y1, int x2, int y2, uint16_t colour) {
    // On EGA the destructor sets the latches and controller registers, so this object must outlive
    // the walk.
    line_runs::SolidRuns<kCga> runs(g, colour);
    line_runs::walk_line(x1, y1, x2, y2, [&](int first, int last, int row) { runs(first, last, row); });
}

}  // namespace

void draw_line(Game& g) {
    DrawState& d = g.gfx.draw;
    // Has to come first, as walk_line needs x1 < x2: (10,5)-(4,2) becomes (4,2)-(10,5).
    leave_line_registers(d);
    if (d.draw_x1 == d.draw_x2) return fill_column(g, d.draw_x1, d.draw_y1, d.draw_y2);
    // In walk_line a level line would divide by a dy of 0.
    if (d.draw_y1 == d.draw_y2) return fill_span_row(g, d.draw_x1, d.draw_x2, d.draw_y1);
    if (is_cga(g)) {
        walk_solid_line<true>(g, d.draw_x1, d.draw_y1, d.draw_x2, d.draw_y2, d.pen_colour);
    } else {
        walk_solid_line<false>(g, d.draw_x1, d.draw_y1, d.draw_x2, d.draw_y2, d.pen_colour);
    }
}

void draw_widened_line(Game& g, bool cga, int x1, int y1, int x2, int y2, uint16_t colour, int left,
                       int right) {
    if (cga) {
        WidenedLines<true>(g).draw(x1, y1, x2, y2, colour, left, right);
    } else {
        WidenedLines<false>(g).draw(x1, y1, x2, y2, colour, left, right);
    }
}
