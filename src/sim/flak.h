// The anti-aircraft guns near the enemy's balloons.
#pragma once

struct Game;

// Once per frame from the mission loop while flak_armed is set. A burst near the player with the chance
// altitude/32 in 256 (none from 8192 up), placed up to 128 units off on each axis by three random bytes;
// within 80 units on every axis it costs a British pilot 1 to 16 life and jolts his pitch by 2.
void flak_step(Game& g);
