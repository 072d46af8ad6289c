// The player's flight model: one step per mission frame, before every other simulation step.
#pragma once

#include <cstdint>

struct Game;

// Burns fuel, loses power to damage or an empty tank, moves the airspeed toward its target, drops the nose
// in a stall or on a knife edge, turns with the bank and moves the aircraft. True when it has reached the
// ground (the altitude then stays at 0 and the aircraft's own record where it was).
bool fly_player(Game& g);

// The heading change of one frame for a signed bank (shared with the other aircraft's turn).
int8_t turn_rate(int8_t roll);
