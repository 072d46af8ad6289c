// Drawing the cockpit pieces at their anchors, in the German pilot's red where the art uses brown.
#pragma once

#include <cstdint>

struct Game;

// The picture at `position` of the cockpit-art bank, anchored at (x, y).
void draw_cockpit_piece(Game& g, uint16_t position, int16_t x, int16_t y);
void draw_cockpit_piece_mirrored(Game& g, uint16_t position, int16_t x, int16_t y);
// The same with brown drawn as red for a German pilot, and brown_as_red cleared afterwards.
void draw_cockpit_piece_in_nation_colours(Game& g, uint16_t position, int16_t x, int16_t y);
// A picture of the data area (the propeller frames).
void draw_data_area_picture(Game& g, uint16_t position, int16_t x, int16_t y);

bool flying_for_germany(const Game& g);
