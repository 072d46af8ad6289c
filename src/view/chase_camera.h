// The outside views' camera, behind the aircraft and turned 16 units off its tail toward the left.
#pragma once

struct Game;

// chase_x, chase_alt, chase_z from the player's position, attitude and chase_zoom (about 128, 256 or
// 512 units back in level flight; higher when the nose is down).
void place_chase_camera(Game& g);
