// The bullets of both sides in flight: each call moves every live bullet one straight step and tests it.
#pragma once

struct Game;

// Called twice per frame. A bullet whose steps are used up (or that struck) is removed and its table
// closed up; any other loses a step, moves about 125 units along its heading and pitch and is tested
// with hit_size 64. A hit on the player's own side counts in friendly_hits; one on the other side
// raises hit_scored, and kill_scored when it left the enemy at life 56 or less.
void update_player_bullets(Game& g);

// Called twice per frame after the player's: the same with the hit_size each bullet was fired with. A
// hit only ends the bullet; the hit test itself raises player_hit.
void update_enemy_bullets(Game& g);
