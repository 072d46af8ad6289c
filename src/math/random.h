// The one source of pseudo-random numbers: a fixed table read in order from random_index.
#pragma once

#include <cstdint>

struct Game;

// The next byte of random_table; random_index advances by 1, from 255 back to 0.
uint8_t random_byte(Game& g);
