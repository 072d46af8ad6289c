// Placing a mission: its objects, the clouds, and the player's start with a random amount of fuel.
#pragma once

struct Game;

// Copies the template of mission_number into object_table, builds cloud_count clouds, sets the player's
// start (heading, position, ammunition, throttle, fuel) and gives each enemy aircraft a strength and skill
// by Difficulty. Draws its random bytes in that order: three per cloud, the fuel, one per enemy aircraft.
void mission_setup(Game& g);
