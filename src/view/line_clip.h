// Keeping turned pictures and the horizon line inside the view window.
#pragma once

struct Game;

// Clips (draw_x1, draw_y1)-(draw_x2, draw_y2) to the view window shrunk by one pixel on every side;
// span_visible tells whether anything is left. A visible result has its ends ordered top to bottom.
void clip_line_to_view(Game& g);
