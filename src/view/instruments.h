// The needles of the five dials on the forward panel. The panel is never repainted between frames, so
// each needle first erases its previous position in the colour of its dial face.
#pragma once

#include <cstdint>

struct Game;
struct NeedleTip;

void draw_fuel_gauge(Game& g);
void draw_throttle_gauge(Game& g);
// Reads the heading's cosine and sine in view_trig, as the flight model left them this frame.
void draw_compass(Game& g);
// Short needle first, then the long one over it.
void draw_altimeter(Game& g);
void draw_airspeed(Game& g);

// Erases the line from the centre to `tip`, stores `new_tip` there and draws the line to it.
void draw_needle(Game& g, int16_t centre_x, int16_t centre_y, NeedleTip& tip, uint16_t erase_colour,
                 uint16_t needle_colour, NeedleTip new_tip);
