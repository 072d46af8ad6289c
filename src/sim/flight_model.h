// The player's flight model: one step per mission frame, before every other simulation step.
#pragma once

#include <cstdint>

struct Game;

// Burns fuel, loses power to damage or an empty tank, moves the airspeed toward its target, drops the nose
// in a stall or on a knife edge, turns with the bank and moves the aircraft. On reaching the ground it
// runs ground_impact and crash_outcome and returns with mission_result set.
void fly_player(Game& g);

// The heading change of one frame for a signed bank (shared with the other aircraft's turn).
int8_t turn_rate(int8_t roll);
