// The end of a flight on the ground: the impact flashes and noise, the crash picture and the pilot's fate.
#pragma once

#include <cstdint>

struct Game;

// Eight white-and-black flashes of the whole screen, then the crash noise.
void ground_impact(Game& g);
// The crash picture with the wreck, the pilot's name and fate; sets mission_result (1 died, 2 captured,
// 3 survived) and waits for a key.
void crash_outcome(Game& g);
// The fate alone, from airspeed, pitch and position at the impact: 1, 2 or 3 as mission_result.
uint8_t crash_fate(uint16_t airspeed, int8_t pitch, int16_t pos_x, uint8_t nation);
