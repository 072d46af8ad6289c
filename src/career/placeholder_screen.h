// A plain screen with a title and the continue prompt, standing in for a career screen not built yet.
#pragma once

#include <cstdint>

struct Game;

// Shows `title` in a window, then "Press any key to continue."; returns the key (1Bh for Esc).
uint8_t placeholder_screen(Game& g, const char* title);
