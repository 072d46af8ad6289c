// Whether a probe struck a world object, and the damage it does.
#pragma once

struct Game;

// Tests probe_x, probe_alt, probe_z with half-size hit_size against object_table from slot 0. Records at
// life 32 or less cannot be struck; a balloon's box is twice the size. The first record struck loses 1 to 8
// of its life (one random byte). Sets hit_found, struck_enemy (its side is not player_nation) and
// struck_low (an enemy left at life 56 or less), and player_hit when the player's own record is struck.
void hit_test(Game& g);
