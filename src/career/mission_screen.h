// The mission list of the pilot's side.
#pragma once

#include <cstdint>

struct Game;

// Lists the five missions of player_nation's side. On fire: sets mission_number and the nation's speed
// limits, clears the screen, places the mission (mission_setup) and returns a value other than 1Bh.
// Esc returns 1Bh with nothing placed.
uint8_t mission_screen(Game& g);
