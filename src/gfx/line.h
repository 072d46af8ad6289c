// The general straight line, unclipped.
#pragma once

#include <cstdint>
#include <utility>

#include "game/gfx_state.h"

struct Game;

// From (draw_x1, draw_y1) to (draw_x2, draw_y2), both ends drawn, in pen_colour (CGA 0..3). The endpoints
// are left swapped when the line runs right to left.
void draw_line(Game& g);
// What draw_line leaves in the registers (the ends ordered left to right, the cursor on a vertical or
// horizontal line), without drawing.
inline void leave_line_registers(DrawState& d) {
    if (d.draw_x1 == d.draw_x2) {
        d.cursor_x = d.draw_x1;
        return;
    }
    if (d.draw_x1 > d.draw_x2) {
        std::swap(d.draw_x1, d.draw_x2);
        std::swap(d.draw_y1, d.draw_y2);
    }
    if (d.draw_y1 == d.draw_y2) d.cursor_y = d.draw_y1;
}
// The pixels draw_line draws for the line from (x1, y1) to (x2, y2) in `colour` (CGA 0..3), together with
// those of the same line moved `left` pixels to the left and `right` pixels to the right (0 or 1 each):
// every row's run of the line widened. The drawing registers are left alone; the controller as after a
// set/reset fill of the colour.
void draw_widened_line(Game& g, bool cga, int x1, int y1, int x2, int y2, uint16_t colour, int left,
                       int right);
