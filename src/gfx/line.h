// The general straight line, unclipped.
#pragma once

struct Game;

// From (draw_x1, draw_y1) to (draw_x2, draw_y2), both ends drawn, in pen_colour (CGA 0..3). The endpoints
// are left swapped when the line runs right to left.
void draw_line(Game& g);
