// The motion of every object but the player's own: each flies by its own heading, speed and attitude.
#pragma once

struct Game;

// Once per frame after fly_player. Walks object_table from slot 1: a record that has come down to the
// ground at life 32 or more starts burning (life 31, kind 80h); one with speed 0 stays where it is; every
// other one turns with its roll and moves a quarter of its speed along its heading and pitch.
void move_objects(Game& g);
