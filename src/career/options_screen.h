// The OPTIONS screen: the Difficulty and Cloud Cover sliders.
#pragma once

#include <cstdint>

struct Game;

// Runs the screen until fire (the clouds are then set from Cloud Cover) or Esc. Returns 1Bh for Esc,
// another value when confirmed. The sliders keep where they were moved in either case.
uint8_t options_screen(Game& g);
