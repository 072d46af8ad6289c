// The vertical line: one column, no clip window, never at the screen's outer columns 0 and 319.
#pragma once

#include <cstdint>

struct Game;

// Column cursor_x from draw_y1 to draw_y2 (either order) in pen_colour (CGA 0..3). Changes no register.
void draw_vline(Game& g);
// The pixels of `column` from row y_a to row y_b (either order), without the outer-column test;
// whatever lies off the screen is left out.
void fill_column(Game& g, int16_t column, int16_t y_a, int16_t y_b);
