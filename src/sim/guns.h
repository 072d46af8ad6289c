// The guns of both sides: a shot puts one bullet into the shooter's bullet table.
#pragma once

struct Game;

// From the mission loop when fire was pressed, after the opponents' step: a bullet from the player's
// position along his heading and pitch, for 5 steps. Refused with 9 bullets alive or no ammo left.
void fire_player_gun(Game& g);

// From steer_opponents for each target in the shooter's cone: a bullet from cur_x, cur_alt, cur_z along
// obj_heading and obj_pitch, for 6 steps, with the shooter's hit_size. Refused with 25 bullets alive
// (rounds untouched) or when shooter_gun has no rounds left.
void fire_enemy_gun(Game& g);
