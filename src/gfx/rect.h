// Filled and framed rectangles, built from spans and vertical lines.
#pragma once

#include <cstdint>

struct Game;

// Sets the corners (draw_x1, draw_y1)-(draw_x2, draw_y2) that fill_rect and frame_rect draw.
void set_rect(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Rows draw_y1..draw_y2 (draw_y1 <= draw_y2) as spans draw_x1..draw_x2; draw_x1 and draw_x2 come back
// unchanged and cursor_y is left one row below the rectangle.
void fill_rect(Game& g);
// The outline: vertical sides unclipped at draw_x1 and draw_x2, horizontal sides clipped to the window.
// cursor_y is left at draw_y2 and draw_x1, draw_x2 as the first side's clipping left them.
void frame_rect(Game& g);
