// The current pilot's record: uniform, name, score, kills and medals.
#pragma once

#include <cstdint>

struct Game;

// The uniform of the nation being flown with the medals won pinned on, the name and the KILLS/SCORE line;
// held three seconds, then "Press any key to continue.". Returns that key (1Bh for Esc).
uint8_t pilot_record_screen(Game& g);
