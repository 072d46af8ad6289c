// The horizontal span, the workhorse of every filled shape, and its clipping to the clip window.
#pragma once

#include <cstdint>

struct Game;

// Orders draw_x1..draw_x2 and clips them to clip_left..clip_right in place; span_visible says whether
// anything is left. A span touching a clip edge with a single pixel is not visible.
void clip_span(Game& g);
// clip_span, then the pixels draw_x1..draw_x2 of row cursor_y in pen_colour.
void draw_span(Game& g);
// The pixels x_first..x_last (x_first <= x_last) of `row` in pen_colour, as a span draws them but with no
// clip window; whatever lies off the screen is left out.
void fill_span_row(Game& g, int16_t x_first, int16_t x_last, int16_t row);
