// The high-score table: six ranks with name, nation badge, score and kills.
#pragma once

#include <cstdint>

struct Game;

// Shows the table, then "Press any key to continue."; returns that key (1Bh for Esc).
uint8_t high_score_screen(Game& g);
