// The select screen: the roster listed with badges, Del to remove a pilot, fire to make one current.
#pragma once

#include <cstdint>

struct Game;

// For now a plain screen that returns the key that closed it (1Bh for Esc).
uint8_t select_screen(Game& g);
