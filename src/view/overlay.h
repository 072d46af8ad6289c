// Fixed pictures drawn every frame at the same place, merged from what they write (game/overlay_cache.h)
// rather than drawn span by span: the same pixels and registers, for a fraction of the work. The first
// drawing with a new key draws the picture on two blank back buffers to find out what it writes.
#pragma once

#include <cstdint>

struct Game;

// A span image of an image area anchored at (x, y), as draw_span_image (or draw_span_image_mirrored) draws
// it.
void draw_fixed_span_image(Game& g, uint16_t area, uint16_t position, int16_t x, int16_t y, bool mirrored);
// A plain picture of a bank at a fixed place and distance, as draw_plain_picture draws it.
void draw_fixed_plain_picture(Game& g, uint16_t bank, uint16_t picture, int16_t x, int16_t y, uint16_t d);
