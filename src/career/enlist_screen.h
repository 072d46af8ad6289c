// The enlist screen: a side and a name for a new pilot, appended to the roster and saved.
#pragma once

#include <cstdint>

struct Game;

// 1Bh when the side choice is left with Esc (nothing changes); the key that closed the "Too many pilots
// on roster." notice when the roster is full; otherwise, after the new pilot is enlisted, made current
// and saved, the key that chose the side (never 1Bh).
uint8_t enlist_screen(Game& g);
