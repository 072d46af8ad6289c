// Smoke puffs: left behind damaged aircraft, they stay where they were made and grow as they age.
#pragma once

#include <cstdint>

struct Game;

// A puff at (x, alt, z) for 12 frames, on every fourth frame only (frame_count AND 3 = 3) and while
// the smoke table has a free slot.
void make_smoke_puff(Game& g, int16_t x, int16_t alt, int16_t z);

// Once per frame, from the view's object pass right after burning_step: removes the puffs whose time is
// up and gives the others the picture of their age (bank 8 new to 11 old).
void smoke_step(Game& g);
