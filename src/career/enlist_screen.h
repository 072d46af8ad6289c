// The enlist screen: a side and a name for a new pilot, appended to the roster and saved.
#pragma once

#include <cstdint>

struct Game;

// For now a plain screen that returns the key that closed it (1Bh for Esc).
uint8_t enlist_screen(Game& g);
