// The high-score table: six ranks with name, nation badge, score and kills.
#pragma once

#include <cstdint>

struct Game;

// For now a plain screen that returns the key that closed it (1Bh for Esc).
uint8_t high_score_screen(Game& g);
